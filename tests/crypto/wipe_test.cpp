#include "crypto/wipe.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <new>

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

// The bytes a secret lived in, read once it is gone. A short text is kept inside the
// string object itself, so without the wipe it would still be there.
template <class T>
std::string left_behind(T value) {
    alignas(Secret<T>) std::array<std::byte, sizeof(Secret<T>)> storage{};
    auto* secret = new (storage.data()) Secret<T>(std::move(value));
    EXPECT_EQ(secret->get(), T("hemligt"));
    std::destroy_at(secret);
    return std::string(reinterpret_cast<const char*>(storage.data()), storage.size());
}

TEST(Wipe, ASecretLeavesNoTraceWhereItLivedOrWhereItCameFrom) {
    EXPECT_EQ(left_behind(std::string("hemligt")).find("hemligt"), std::string::npos);
    EXPECT_EQ(left_behind(std::optional<std::string>("hemligt")).find("hemligt"), std::string::npos);

    for (std::size_t length : {5u, 40u}) {
        std::string text(length, 'k');
        Secret<std::string> first(std::move(text));
        EXPECT_EQ(buffer_of(text), std::string(text.capacity(), '\0')) << length;
        const Secret<std::string> second(std::move(first));
        EXPECT_EQ(second.get(), std::string(length, 'k'));
        EXPECT_EQ(buffer_of(first.get()), std::string(first.get().capacity(), '\0')) << length;
    }
}

}  // namespace
}  // namespace fickel::crypto
