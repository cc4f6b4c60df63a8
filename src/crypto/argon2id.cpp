/*
 * Derives a raw Argon2id output of the requested length through libargon2's one-shot hash, asking
 * for no encoded text form. On failure the output buffer is wiped before the library's error text
 * is returned.
 */
#include "crypto/argon2id.hpp"

#include <argon2.h>

#include "crypto/wipe.hpp"

namespace fickel::crypto {

Result<std::string> argon2id(std::string_view password, std::string_view salt, std::size_t length,
                             const Argon2Params& params) {
    std::string output(length, '\0');
    const int status = argon2_hash(params.passes, params.memory_kib, params.lanes, password.data(), password.size(),
                                   salt.data(), salt.size(), output.data(), output.size(), nullptr, 0, Argon2_id,
                                   static_cast<argon2_version>(params.version));
    if (status != ARGON2_OK) {
        wipe(output);
        return fail(argon2_error_message(status));
    }
    return output;
}

}  // namespace fickel::crypto
