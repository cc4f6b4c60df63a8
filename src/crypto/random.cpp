/*
 * Fills a string of the requested length from OpenSSL's random generator, or fails with OpenSSL's
 * text for the queued error.
 */
#include "crypto/random.hpp"

#include <openssl/err.h>
#include <openssl/rand.h>

namespace fickel::crypto {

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
