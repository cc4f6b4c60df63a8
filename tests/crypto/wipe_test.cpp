#include "crypto/wipe.hpp"

#include <gtest/gtest.h>

namespace fickel::crypto {
namespace {

// The whole buffer, past the text's end too: a shortened secret leaves its tail there.
std::string buffer_of(const std::string& text) { return std::string(text.data(), text.capacity()); }

TEST(Wipe, ClearsTheWholeBufferOfLongAndShortSecrets) {
    for (std::size_t length : {5u, 40u}) {
        std::string secret(length, 'k');
        secret.resize(length / 2);
        {
            const WipeOnExit wiped(secret);
            EXPECT_EQ(secret, std::string(length / 2, 'k'));
        }
        EXPECT_EQ(buffer_of(secret), std::string(secret.capacity(), '\0')) << length;
    }
}

}  // namespace
}  // namespace fickel::crypto
