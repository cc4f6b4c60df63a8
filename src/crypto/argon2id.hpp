#pragma once

// The Argon2id derivation shared by password hashes and document keys.

#include <cstdint>
#include <string>
#include <string_view>

#include "result.hpp"

namespace fickel::crypto {

struct Argon2Params {
    std::uint32_t memory_kib = 19456;
    std::uint32_t passes = 2;
    std::uint32_t lanes = 1;
    std::uint32_t version = 0x13;
};

inline constexpr std::size_t salt_length = 16;
inline constexpr std::size_t key_length = 32;

// Raw output of the given length; the failure is libargon2's own text.
Result<std::string> argon2id(std::string_view password, std::string_view salt, std::size_t length,
                             const Argon2Params& params = {});

}  // namespace fickel::crypto
