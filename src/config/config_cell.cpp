// The configuration cell CONFIG: filled once at start-up, read-only afterwards.

#include <cstdio>
#include <cstdlib>

#include "config/config.hpp"
#include "set_once.hpp"

namespace fickel::config {

namespace {

SetOnce<AppConfig> CONFIG;

}  // namespace

Result<void> init_config() {
    auto loaded = load_config();
    if (!loaded) {
        // The program always runs with a filled cell: the defaults stand in.
        CONFIG.set(AppConfig{});
        return fail(loaded);
    }
    if (!CONFIG.set(std::move(*loaded))) return fail("Config already initialized");
    return {};
}

const AppConfig& get_config() {
    const AppConfig* config = CONFIG.get();
    if (config == nullptr) {
        // No input can cause this: only a start-up in the wrong order.
        std::fputs("Config not initialized - call init_config() first\n", stderr);
        std::abort();
    }
    return *config;
}

Result<std::filesystem::path> data_dir() { return expand_home_path(get_config().paths.data_directory); }

}  // namespace fickel::config
