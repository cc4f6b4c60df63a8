/*
 * Seals and opens documents under a password. encrypt_document draws 28 random bytes. It uses the
 * first 16 as the Argon2id salt for the AES-256 key and the last 12 as the GCM nonce, then
 * Base64-encodes header, ciphertext and 16-byte tag in that order. decrypt_document splits the
 * same layout and derives the key again from the stored salt. The derived key is wiped when either
 * call ends, and any failure to open is reported as a wrong password.
 */
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include "crypto/argon2id.hpp"
#include "crypto/crypto.hpp"
#include "crypto/random.hpp"
#include "crypto/wipe.hpp"
#include "text/text.hpp"

namespace fickel::crypto {

namespace {

constexpr std::size_t nonce_length = 12;
constexpr std::size_t tag_length = 16;
constexpr std::size_t header_length = salt_length + nonce_length;
// GCM can encrypt at most 2^39 - 256 bits under one nonce.
constexpr std::uint64_t max_plain_length = (std::uint64_t{1} << 36) - 32;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Takes the oldest queued OpenSSL error, or keeps "unknown error" when the queue is empty, then
// empties the queue so no stale entry is reported later.
std::string openssl_error() {
    char text[256] = "unknown error";
    if (unsigned long code = ERR_get_error(); code != 0) ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return text;
}

auto bytes_of(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
auto bytes_of(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// EVP takes int lengths, so long texts go through in chunks.
bool run_cipher(EVP_CIPHER_CTX* context, std::string_view input, std::string& output, bool encrypt) {
    // Each chunk fits in an int, so the length cast below cannot overflow; an input of 2^31 bytes
    // goes through in three calls.
    constexpr std::size_t chunk = INT_MAX / 2;
    std::size_t done = 0;
    while (done < input.size()) {
        const std::size_t length = std::min(chunk, input.size() - done);
        int written = 0;
        auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
        if (update(context, bytes_of(output) + done, &written, bytes_of(input) + done, static_cast<int>(length)) != 1) {
            return false;
        }
        // GCM is a stream mode, so each update writes as many bytes as it reads, and one offset
        // serves both input and output.
        done += static_cast<std::size_t>(written);
    }
    return true;
}

Result<std::string> encrypt(std::string_view text, std::string_view key, std::string_view nonce) {
    // The GCM bound in bytes: (2^39 − 256) / 8 = 2^36 − 32.
    if (text.size() > max_plain_length) return fail(std::string("plain text too long"));
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // The ciphertext is as long as the text and is followed by the 16-byte tag. GCM's final step
    // adds no bytes, so the tag is fetched into the offset where that step would have written.
    std::string sealed(text.size() + tag_length, '\0');
    int final_length = 0;
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes_of(key), bytes_of(nonce)) != 1 ||
        !run_cipher(context.get(), text, sealed, true) ||
        EVP_EncryptFinal_ex(context.get(), bytes_of(sealed) + text.size(), &final_length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tag_length, bytes_of(sealed) + text.size()) != 1) {
        return fail(openssl_error());
    }
    return sealed;
}

// Nothing when the tag does not match.
std::optional<std::string> decrypt(std::string_view sealed, std::string_view key, std::string_view nonce) {
    // Callers pass at least tag_length bytes; the last 16 are the tag, the rest is ciphertext.
    const std::string_view ciphertext = sealed.substr(0, sealed.size() - tag_length);
    std::string tag(sealed.substr(ciphertext.size()));
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string plain(ciphertext.size(), '\0');
    int final_length = 0;
    // The plain text is filled in before the tag is checked, but it is returned only when the
    // final step accepts the tag.
    const bool opened =
        context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes_of(key), bytes_of(nonce)) == 1 &&
        run_cipher(context.get(), ciphertext, plain, false) &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tag_length, bytes_of(tag)) == 1 &&
        EVP_DecryptFinal_ex(context.get(), bytes_of(plain) + plain.size(), &final_length) == 1;
    // A wrong password is an expected outcome, so its queued OpenSSL errors are dropped rather
    // than reported.
    ERR_clear_error();
    if (!opened) return std::nullopt;
    return plain;
}

}  // namespace

Result<std::string> encrypt_document(std::string_view text, std::string_view password) {
    auto header = random_bytes(header_length);
    if (!header) return fail("Encryption failed: " + header.error());
    const std::string_view salt = std::string_view(*header).substr(0, salt_length);
    auto key = argon2id(password, salt, key_length);
    if (!key) return fail("Key derivation failed: " + key.error());
    const WipeOnExit wiped(*key);
    auto sealed = encrypt(text, *key, std::string_view(*header).substr(salt_length));
    if (!sealed) return fail("Encryption failed: " + sealed.error());
    // A 5-byte text becomes 28 + 5 + 16 = 49 bytes, which encode to 68 Base64 characters.
    return encode_base64(*header + *sealed, Padding::Required);
}

Result<std::string> decrypt_document(std::string_view stored, std::string_view password) {
    auto data = decode_base64(stored, Padding::Required);
    if (!data) return fail(data);
    if (data->size() < header_length) return fail(std::string("Invalid encrypted data"));
    const std::string_view bytes(*data);
    auto key = argon2id(password, bytes.substr(0, salt_length), key_length);
    if (!key) return fail("Key derivation failed: " + key.error());
    const WipeOnExit wiped(*key);
    const std::string_view sealed = bytes.substr(header_length);
    std::optional<std::string> plain;
    // A sealed part shorter than the tag leaves plain empty, and it is reported the same way as a
    // wrong password.
    if (sealed.size() >= tag_length) plain = decrypt(sealed, *key, bytes.substr(salt_length, nonce_length));
    if (!plain) return fail(std::string("Decryption failed - incorrect password"));
    if (auto utf8 = text::check_utf8(*plain); !utf8) return fail(utf8);
    return std::move(*plain);
}

}  // namespace fickel::crypto
