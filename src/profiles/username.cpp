#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "profiles/profiles.hpp"

namespace fickel::profiles {

namespace {

constexpr std::size_t max_length = 50;
constexpr std::string_view forbidden_characters = "/\\:*?\"<>|.";
constexpr std::array<std::string_view, 22> reserved_names = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

// Decodes the name one code point at a time (bad bytes read as U+FFFD), so a long
// name costs no memory of its own.
class CodePoints {
public:
    explicit CodePoints(std::string_view name) : m_name(name) {}

    // The next code point and its UTF-8 bytes in the name, or nothing at the end.
    bool next(UChar32& c, std::string_view& text) {
        const auto length = static_cast<std::int64_t>(m_name.size());
        if (m_offset >= length) return false;
        const std::int64_t start = m_offset;
        U8_NEXT_OR_FFFD(reinterpret_cast<const uint8_t*>(m_name.data()), m_offset, length, c);
        text = m_name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(m_offset - start));
        return true;
    }

private:
    std::string_view m_name;
    std::int64_t m_offset = 0;
};

bool is_white_space(UChar32 c) { return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE); }

enum class Trim { Empty, TooLong, Padded, Clean };

// Where the name stands on the first three rules. The trimmed name is longer than
// allowed as soon as a character that is not white space lies max_length characters
// after the first one, so a long name is refused without reading it to its end.
Trim trim_of(std::string_view name) {
    CodePoints points(name);
    UChar32 c;
    std::string_view text;
    std::size_t index = 0, first = 0, last = 0;
    bool found = false;
    for (; points.next(c, text); ++index) {
        if (is_white_space(c)) continue;
        if (!found) {
            first = index;
            found = true;
        } else if (index - first >= max_length) {
            return Trim::TooLong;
        }
        last = index;
    }
    if (!found) return Trim::Empty;
    return first == 0 && last + 1 == index ? Trim::Clean : Trim::Padded;
}

bool is_letter_or_digit(UChar32 c) {
    if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return true;
    const auto category = u_charType(c);
    return category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER || category == U_OTHER_NUMBER;
}

bool is_allowed(UChar32 c) { return is_letter_or_digit(c) || c == ' ' || c == '-' || c == '_'; }

std::string to_upper(std::string_view name) {
    std::string upper;
    icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())))
        .toUpper(icu::Locale::getRoot())
        .toUTF8String(upper);
    return upper;
}

}  // namespace

Result<void> validate_username(const std::string& name) {
    switch (trim_of(name)) {
        case Trim::Empty: return fail("Username cannot be empty");
        case Trim::TooLong: return fail("Username cannot be longer than 50 characters");
        case Trim::Padded: return fail("Username cannot have leading or trailing whitespace");
        case Trim::Clean: break;
    }
    if (name.find("  ") != std::string::npos) return fail("Username cannot contain consecutive spaces");
    if (name.find("..") != std::string::npos) return fail("Username cannot contain '..'");
    for (char forbidden : forbidden_characters) {
        if (name.find(forbidden) != std::string::npos)
            return fail("Username cannot contain '" + std::string(1, forbidden) + "'");
    }
    CodePoints points(name);
    UChar32 c;
    std::string_view text;
    while (points.next(c, text)) {
        if (!is_allowed(c)) return fail("Username contains invalid character: '" + std::string(text) + "'");
    }
    if (is_reserved_username(to_upper(name))) return fail("This username is reserved and cannot be used");
    return {};
}

bool is_reserved_username(const std::string& upper_case_name) {
    return std::ranges::find(reserved_names, upper_case_name) != reserved_names.end();
}

}  // namespace fickel::profiles
