/*
 * Formats values for messages: debug_quote escapes a string inside double quotes, and
 * describe_float prints a double in fixed notation with a fraction part.
 */
#include "text/text.hpp"

#include <array>
#include <charconv>
#include <cstdio>

namespace fickel::text {

std::string debug_quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            case '\0': quoted += "\\0"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char escape[12];
                    std::snprintf(escape, sizeof escape, "\\u{%x}", static_cast<unsigned>(c));
                    quoted += escape;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

std::string describe_float(double value) {
    std::array<char, 400> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
    // Whole values such as "2" gain ".0"; "nan" and "inf" contain letters of this set and stay
    // unchanged.
    if (text.find_first_of(".naif") == std::string::npos) text += ".0";
    return text;
}

}  // namespace fickel::text
