#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "profiles/profiles.hpp"

namespace fickel::profiles {

namespace {

constexpr std::size_t max_length = 50;
constexpr std::string_view forbidden_characters = "/\\:*?\"<>|.";
constexpr std::array<std::string_view, 22> reserved_names = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

struct CodePoint {
    UChar32 value;
    std::string_view text;  // its UTF-8 bytes in the name
};

std::vector<CodePoint> code_points(std::string_view name) {
    std::vector<CodePoint> points;
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const auto length = static_cast<int32_t>(name.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT_OR_FFFD(bytes, i, length, c);
        points.push_back({c, name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start))});
    }
    return points;
}

bool is_white_space(const CodePoint& point) { return u_hasBinaryProperty(point.value, UCHAR_WHITE_SPACE); }

bool is_letter_or_digit(UChar32 c) {
    if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return true;
    const auto category = u_charType(c);
    return category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER || category == U_OTHER_NUMBER;
}

bool is_allowed(const CodePoint& point) {
    return is_letter_or_digit(point.value) || point.value == ' ' || point.value == '-' || point.value == '_';
}

std::string to_upper(std::string_view name) {
    std::string upper;
    icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())))
        .toUpper(icu::Locale::getRoot())
        .toUTF8String(upper);
    return upper;
}

}  // namespace

Result<void> validate_username(const std::string& name) {
    const auto points = code_points(name);
    const auto first = std::ranges::find_if_not(points, is_white_space);
    const auto last = std::find_if_not(points.rbegin(), std::make_reverse_iterator(first), is_white_space).base();
    if (first == last) return fail("Username cannot be empty");
    if (last - first > static_cast<std::ptrdiff_t>(max_length)) return fail("Username cannot be longer than 50 characters");
    if (first != points.begin() || last != points.end()) return fail("Username cannot have leading or trailing whitespace");
    if (name.find("  ") != std::string::npos) return fail("Username cannot contain consecutive spaces");
    if (name.find("..") != std::string::npos) return fail("Username cannot contain '..'");
    for (char forbidden : forbidden_characters) {
        if (name.find(forbidden) != std::string::npos) return fail("Username cannot contain '" + std::string(1, forbidden) + "'");
    }
    if (auto invalid = std::ranges::find_if_not(points, is_allowed); invalid != points.end()) {
        return fail("Username contains invalid character: '" + std::string(invalid->text) + "'");
    }
    if (is_reserved_username(to_upper(name))) return fail("This username is reserved and cannot be used");
    return {};
}

bool is_reserved_username(const std::string& upper_case_name) {
    return std::ranges::find(reserved_names, upper_case_name) != reserved_names.end();
}

}  // namespace fickel::profiles
