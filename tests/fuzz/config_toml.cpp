// Arbitrary bytes as config.toml: reading never crashes, and a record that reads
// writes back as text that reads to the same record.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "config/config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto config = fickel::config::config_from_toml(text);
    if (!config) return 0;
    const std::string written = fickel::config::config_to_toml(*config);
    const auto read_back = fickel::config::config_from_toml(written);
    if (!read_back || *read_back != *config) {
        std::fprintf(stderr, "round trip failed:\n%s\n%s\n", written.c_str(),
                     read_back ? "read back a different record" : read_back.error().c_str());
        std::abort();
    }
    return 0;
}
