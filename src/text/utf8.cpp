#include "text/text.hpp"

namespace fickel::text {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The allowed range of the second byte depends on the first (no overlong forms,
// no surrogates, nothing above U+10FFFF).
bool second_byte_fits(unsigned char first, unsigned char second) {
    switch (first) {
        case 0xE0: return second >= 0xA0 && second <= 0xBF;
        case 0xED: return second >= 0x80 && second <= 0x9F;
        case 0xF0: return second >= 0x90 && second <= 0xBF;
        case 0xF4: return second >= 0x80 && second <= 0x8F;
        default: return is_continuation(second);
    }
}

std::size_t sequence_length(unsigned char first) {
    if (first < 0x80) return 1;
    if (first >= 0xC2 && first <= 0xDF) return 2;
    if (first >= 0xE0 && first <= 0xEF) return 3;
    if (first >= 0xF0 && first <= 0xF4) return 4;
    return 0;
}

}  // namespace

Result<void> check_utf8(std::string_view bytes) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = sequence_length(at(i));
        // How many bytes of the sequence were good before the fault: that is its length.
        std::size_t good = 1;
        if (length > 1) {
            while (good < length && i + good < bytes.size() &&
                   (good == 1 ? second_byte_fits(at(i), at(i + 1)) : is_continuation(at(i + good)))) {
                ++good;
            }
            if (good < length && i + good == bytes.size()) {
                return fail("incomplete utf-8 byte sequence from index " + std::to_string(i));
            }
        }
        if (length == 0 || good < length) {
            return fail("invalid utf-8 sequence of " + std::to_string(good) + " bytes from index " + std::to_string(i));
        }
        i += length;
    }
    return {};
}

}  // namespace fickel::text
