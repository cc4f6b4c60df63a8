#pragma once

// Small text helpers shared by modules that read outside input.

#include <string>
#include <string_view>

namespace fickel::text {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// The text between double quotes with backslash, quote and control characters
// escaped, as error and log messages show a value.
std::string debug_quote(std::string_view text);

}  // namespace fickel::text
