#include <gtest/gtest.h>

#include "crypto/crypto.hpp"

namespace fickel::crypto {
namespace {

struct Base64Case {
    std::string bytes;
    std::string padded;
    std::string unpadded;
};

// The test vectors of RFC 4648.
const Base64Case base64_cases[] = {
    {"", "", ""},
    {"f", "Zg==", "Zg"},
    {"fo", "Zm8=", "Zm8"},
    {"foo", "Zm9v", "Zm9v"},
    {"foob", "Zm9vYg==", "Zm9vYg"},
    {"fooba", "Zm9vYmE=", "Zm9vYmE"},
    {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
};

TEST(Base64, EncodesAndDecodesBothPaddingModes) {
    for (const auto& c : base64_cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(encode_base64(c.bytes, Padding::Required), c.padded);
        EXPECT_EQ(encode_base64(c.bytes, Padding::None), c.unpadded);
        EXPECT_EQ(decode_base64(c.padded, Padding::Required).value(), c.bytes);
        EXPECT_EQ(decode_base64(c.unpadded, Padding::None).value(), c.bytes);
    }
    std::string all_bytes;
    for (int i = 0; i < 256; ++i) all_bytes += static_cast<char>(i);
    EXPECT_EQ(decode_base64(encode_base64(all_bytes, Padding::Required), Padding::Required).value(), all_bytes);
}

TEST(Base64, RefusesWhiteSpaceAndNonCanonicalForms) {
    struct Case {
        std::string text;
        Padding padding;
        std::string error;
    };
    const Case cases[] = {
        {"Zm9vYg", Padding::Required, "Invalid padding"},
        {"Zm9vYg=", Padding::Required, "Invalid padding"},
        {"Zm9vYg===", Padding::Required, "Invalid padding"},
        {"Zm9v====", Padding::Required, "Invalid padding"},
        {"Zg=a", Padding::Required, "Invalid padding"},
        {"Zm9v\n", Padding::Required, "Invalid symbol 10, offset 4."},
        {"Zm9vYg==\n", Padding::Required, "Invalid symbol 10, offset 8."},
        {"Zm 9v", Padding::Required, "Invalid symbol 32, offset 2."},
        {"Zm9v-_", Padding::None, "Invalid symbol 45, offset 4."},
        {"Zg==", Padding::None, "Invalid symbol 61, offset 2."},
        {"Zh==", Padding::Required, "Invalid last symbol 104, offset 1."},
        {"Zm9vYh", Padding::None, "Invalid last symbol 104, offset 5."},
        {"Z===", Padding::Required, "Invalid input length: 4"},
        {"Zm9vY", Padding::None, "Invalid input length: 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto decoded = decode_base64(c.text, c.padding);
        ASSERT_FALSE(decoded.has_value());
        EXPECT_EQ(decoded.error(), c.error);
    }
}

TEST(Utf8, AcceptsValidTextAndNamesTheFirstBadSequence) {
    struct Case {
        std::string bytes;
        std::string error;  // empty: valid
    };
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
}  // namespace fickel::crypto
