#pragma once

// Password hashes, the encrypted form of documents, and the strict codecs they rest on.

#include <string>
#include <string_view>

#include "result.hpp"

namespace fickel::crypto {

// A new Argon2id hash of the password as a PHC string; the salt comes from the
// system's random source.
Result<std::string> hash_password(std::string_view password);

// Reads the PHC string (an unreadable one answers the reader's error text), then
// hashes the password with the salt and parameters it names. A mismatch, or any
// failure of that computation, is false.
Result<bool> verify_password(std::string_view password, std::string_view phc_string);

// Base64 of salt (16 bytes), nonce (12 bytes), AES-256-GCM ciphertext and tag; the key
// is derived from the password and the salt, both drawn afresh for every call.
Result<std::string> encrypt_document(std::string_view text, std::string_view password);
Result<std::string> decrypt_document(std::string_view stored, std::string_view password);

enum class Padding { Required, None };

// Standard alphabet. The decoder is strict: no white space, canonical padding (or
// none at all with Padding::None) and no stray bits in the last symbol.
std::string encode_base64(std::string_view bytes, Padding padding);
Result<std::string> decode_base64(std::string_view text, Padding padding);

}  // namespace fickel::crypto
