// Arbitrary bytes as config.json: the reader never crashes, and what it reads is
// written and read back unchanged.
#include <cstdint>
#include <cstdlib>

#include "profiles/profiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto config = fickel::profiles::user_config_from_json(text);
    if (config) {
        auto again = fickel::profiles::user_config_from_json(fickel::profiles::user_config_to_json(*config));
        if (!again || *again != *config) std::abort();
    }
    return 0;
}
