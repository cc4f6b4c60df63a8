/*
 * `check_utf8` returns a value for valid input, or an error naming where the first bad sequence
 * starts. A byte that breaks a sequence gives "invalid … of N bytes from index I", where N counts
 * the bytes accepted before the break. Input that ends mid-sequence gives "incomplete … from index
 * I".
 */
#include "text/text.hpp"

#include <string>

#include <gtest/gtest.h>

namespace fickel::text {
namespace {

TEST(Utf8, AcceptsValidTextAndNamesTheFirstBadSequence) {
    struct Case {
        std::string bytes;
        std::string error;  // empty: valid
    };
    // For example, in `"\xF0\x9F\x98x"` the lead byte and two continuation bytes are accepted,
    // then `x` breaks the sequence: 3 bytes from index 0. Overlong forms, surrogates and values
    // above U+10FFFF fail on their second byte, so they count as 1 byte.
    const Case cases[] = {
        {"", ""},
        {"Lön och Ärende \xF0\x9F\x98\x80", ""},
        {"\xED\x9F\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF", ""},  // U+D7FF, U+FFFF, U+10FFFF
        {"ab\xFF", "invalid utf-8 sequence of 1 bytes from index 2"},
        {"\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
        {"\xC0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},          // overlong
        {"\xED\xA0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},      // surrogate
        {"\xF4\x90\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},  // above U+10FFFF
        {"x\xE2\x82x", "invalid utf-8 sequence of 2 bytes from index 1"},
        {"\xF0\x9F\x98x", "invalid utf-8 sequence of 3 bytes from index 0"},
        {"ok\xC3", "incomplete utf-8 byte sequence from index 2"},
        {"\xF0\x9F\x98", "incomplete utf-8 byte sequence from index 0"},
    };
    for (const auto& c : cases) {
        // Prints the byte string escaped, so a failing case can be identified even when its bytes
        // are not printable.
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        auto checked = check_utf8(c.bytes);
        if (c.error.empty()) {
            EXPECT_TRUE(checked.has_value()) << checked.error();
        } else {
            ASSERT_FALSE(checked.has_value());
            EXPECT_EQ(checked.error(), c.error);
        }
    }
}

}  // namespace
}  // namespace fickel::text
