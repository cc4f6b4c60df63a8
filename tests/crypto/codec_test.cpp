/*
 * Tests encode_base64 and decode_base64 in both padding modes against the RFC 4648 vectors, and
 * round-trips every byte value. Decoding must refuse whitespace, misplaced or missing padding,
 * other alphabets, non-zero unused bits and impossible lengths, each with an exact message.
 */
#include <gtest/gtest.h>

#include "crypto/crypto.hpp"

namespace fickel::crypto {
namespace {

// The same bytes with and without the trailing '=' padding.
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
    // Covers all 256 byte values, including those outside ASCII.
    for (int i = 0; i < 256; ++i) all_bytes += static_cast<char>(i);
    EXPECT_EQ(decode_base64(encode_base64(all_bytes, Padding::Required), Padding::Required).value(), all_bytes);
}

TEST(Base64, RefusesWhiteSpaceAndNonCanonicalForms) {
    struct Case {
        std::string text;
        Padding padding;
        std::string error;
    };
    // Offsets count characters from zero. 'h' (104) as the last symbol leaves non-zero bits that
    // no byte uses. One data symbol, or five characters unpadded, cannot make whole bytes. '-',
    // '_' and '=' are refused in unpadded mode.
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

}  // namespace
}  // namespace fickel::crypto
