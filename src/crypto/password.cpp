#include <argon2.h>
#include <openssl/crypto.h>

#include "crypto/argon2id.hpp"
#include "crypto/crypto.hpp"
#include "crypto/phc_string.hpp"
#include "crypto/random.hpp"
#include "crypto/wipe.hpp"

namespace fickel::crypto {

namespace {

constexpr std::size_t hash_length = 32;

// The stored hash sets the cost of checking it, and nothing else may run meanwhile.
// The program's own hashes take 19456 KiB over 2 passes with 1 lane; a check costs
// memory times passes, so up to about seven times that (256 MiB over one pass, or
// 64 MiB over three) is still checked, and anything dearer never matches.
constexpr std::uint64_t max_memory_passes_kib = 256 * 1024;
constexpr std::uint32_t max_lanes = 16;

bool affordable(const Argon2Params& params) {
    return std::uint64_t{params.memory_kib} * params.passes <= max_memory_passes_kib && params.lanes <= max_lanes;
}

}  // namespace

Result<std::string> hash_password(std::string_view password) {
    const Argon2Params params;
    auto salt = random_bytes(salt_length);
    if (!salt) return fail("Password hashing failed: " + salt.error());
    std::string encoded(
        argon2_encodedlen(params.passes, params.memory_kib, params.lanes, salt_length, hash_length, Argon2_id), '\0');
    const int status =
        argon2id_hash_encoded(params.passes, params.memory_kib, params.lanes, password.data(), password.size(),
                              salt->data(), salt->size(), hash_length, encoded.data(), encoded.size());
    if (status != ARGON2_OK) return fail(std::string("Password hashing failed: ") + argon2_error_message(status));
    encoded.resize(encoded.find('\0'));
    return encoded;
}

Result<bool> verify_password(std::string_view password, std::string_view phc_string) {
    auto phc = read_phc_string(phc_string);
    if (!phc) return fail(phc);
    if (phc->algorithm != "argon2id" || !phc->salt || !phc->hash) return false;
    auto params = argon2_params_of(*phc);
    if (!params || !affordable(*params)) return false;
    auto salt = decode_base64(*phc->salt, Padding::None);
    if (!salt) return false;
    auto computed = argon2id(password, *salt, phc->hash->size(), *params);
    if (!computed) return false;
    const WipeOnExit wiped(*computed);
    return CRYPTO_memcmp(computed->data(), phc->hash->data(), computed->size()) == 0;
}

}  // namespace fickel::crypto
