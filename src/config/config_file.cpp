// The file ~/.fickel/config.toml and the home-folder rules for paths in it.

#include "config/config.hpp"
#include "platform/platform.hpp"
#include "text/text.hpp"

namespace fickel::config {

namespace fs = std::filesystem;

Result<fs::path> config_file_path() {
    auto home = platform::home_dir();
    if (!home) return fail(home);
    const fs::path folder = *home / ".fickel";
    // Something already at the folder's path is left alone, even when it is not a folder.
    if (!platform::path_exists(folder)) {
        if (auto created = platform::create_folder(folder); !created) {
            return fail("Failed to create .fickel directory: " + created.error());
        }
    }
    return folder / "config.toml";
}

Result<AppConfig> load_config() {
    auto path = config_file_path();
    if (!path) return fail(path);
    if (!platform::path_exists(*path)) {
        AppConfig defaults;
        if (auto saved = save_config(defaults); !saved) return fail(saved);
        return defaults;
    }
    auto content = platform::read_file(*path);
    if (!content) return fail("Failed to read config file: " + content.error());
    if (!text::is_valid_utf8(*content)) return fail("Failed to read config file: stream did not contain valid UTF-8");
    auto config = config_from_toml(*content);
    if (!config) return fail("Failed to parse config file: " + config.error());
    return config;
}

Result<void> save_config(const AppConfig& config) {
    auto path = config_file_path();
    if (!path) return fail(path);
    // Replaced whole through a temporary file, so a failed write never leaves half a file.
    if (auto written = platform::replace_file(*path, config_to_toml(config)); !written) {
        return fail("Failed to write config file: " + written.error());
    }
    return {};
}

Result<fs::path> expand_home_path(const std::string& path) {
    if (path.starts_with("~/") || path == "~") {
        auto home = platform::home_dir();
        if (!home) return fail(home);
        if (path == "~") return *home;
        return *home / path.substr(2);
    }
    return fs::path(path);
}

}  // namespace fickel::config
