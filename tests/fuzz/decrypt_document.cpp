// Arbitrary bytes as an encrypted document: decryption never crashes, never accepts
// forged data, and the strict decoder accepts exactly the texts the encoder writes.
#include <cstdint>
#include <cstdlib>

#include "crypto/crypto.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fickel::crypto;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = decode_base64(text, Padding::Required);
        bytes && encode_base64(*bytes, Padding::Required) != text) {
        std::abort();
    }
    if (decrypt_document(text, "fuzz").has_value()) std::abort();
    return 0;
}
