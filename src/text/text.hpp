#pragma once

// Small text helpers shared by modules that read outside input.

#include <string>
#include <string_view>

#include "result.hpp"

namespace fickel::text {

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): nothing,
// or "invalid utf-8 sequence of N bytes from index I" / "incomplete utf-8 byte
// sequence from index I".
Result<void> check_utf8(std::string_view bytes);
inline bool is_valid_utf8(std::string_view bytes) { return check_utf8(bytes).has_value(); }

// The text between double quotes with backslash, quote and control characters
// escaped, as error and log messages show a value.
std::string debug_quote(std::string_view text);

// How a number with a fraction is shown in type errors: shortest form, never an
// exponent, always a decimal point ("1.5", "2.0", "100000000000000000000.0").
std::string describe_float(double value);

}  // namespace fickel::text
