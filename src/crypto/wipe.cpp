/*
 * Cleanses the string's whole allocation, capacity included, through OpenSSL.
 */
#include "crypto/wipe.hpp"

#include <openssl/crypto.h>

namespace fickel::crypto {

void wipe(std::string& secret) { OPENSSL_cleanse(secret.data(), secret.capacity()); }

}  // namespace fickel::crypto
