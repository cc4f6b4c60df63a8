#include "crypto/argon2id.hpp"

#include <argon2.h>
#include <openssl/err.h>
#include <openssl/rand.h>

namespace fickel::crypto {

Result<std::string> argon2id(std::string_view password, std::string_view salt, std::size_t length,
                             const Argon2Params& params) {
    std::string output(length, '\0');
    const int status = argon2_hash(params.passes, params.memory_kib, params.lanes, password.data(), password.size(),
                                   salt.data(), salt.size(), output.data(), output.size(), nullptr, 0, Argon2_id,
                                   static_cast<argon2_version>(params.version));
    if (status != ARGON2_OK) return fail(argon2_error_message(status));
    return output;
}

Result<std::string> random_bytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        char text[256];
        ERR_error_string_n(ERR_get_error(), text, sizeof text);
        return fail(std::string("random source failed: ") + text);
    }
    return bytes;
}

}  // namespace fickel::crypto
