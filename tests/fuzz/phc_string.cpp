// Arbitrary bytes as a stored password hash: the PHC string reader never crashes, and
// a string it accepts is exactly the one its fields write back.
#include <cstdint>
#include <cstdlib>

#include "crypto/crypto.hpp"
#include "crypto/phc_string.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fickel::crypto;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto phc = read_phc_string(text);
    if (!phc) return 0;
    (void)argon2_params_of(*phc);  // any answer will do, as long as it comes without a crash

    std::string written = "$" + std::string(phc->algorithm);
    if (phc->version) written += "$v=" + std::string(*phc->version);
    for (std::size_t i = 0; i < phc->params.size(); ++i) {
        written += (i == 0 ? "$" : ",") + std::string(phc->params[i].first) + "=" + std::string(phc->params[i].second);
    }
    if (phc->salt) written += "$" + std::string(*phc->salt);
    if (phc->hash) written += "$" + encode_base64(*phc->hash, Padding::None);
    if (written != text) std::abort();
    return 0;
}
