/*
 * Serves the page's configuration commands. The UI reads and writes go through load_config and
 * save_config on config.toml, while get_app_config and get_data_directory read the record that was
 * placed in the cell at start-up. A change saved here therefore never reaches the cell.
 */
#include "config/config_commands.hpp"

#include "text/text.hpp"

namespace fickel::config {

namespace {

// A path that is not valid UTF-8 fails here rather than reaching the page as broken text; an
// earlier failure is passed on unchanged.
Result<std::string> path_text(Result<std::filesystem::path> path) {
    if (!path) return fail(path);
    if (!text::is_valid_utf8(path->native())) return fail("Could not convert path to string");
    return path->native();
}

}  // namespace

Json to_json(const UiConfig& ui) { return {{"show_transactions", ui.show_transactions}}; }

Json to_json(const AppConfig& config) {
    return {
        {"paths", {{"data_directory", config.paths.data_directory}}},
        {"window", {{"default_width", config.window.default_width}, {"default_height", config.window.default_height}}},
        {"ui", to_json(config.ui)},
    };
}

Result<Json> get_ui_config() {
    auto config = load_config();
    if (!config) return fail(config);
    return to_json(config->ui);
}

Result<void> set_show_transactions(bool enabled) {
    auto config = load_config();
    if (!config) return fail(config);
    config->ui.show_transactions = enabled;
    return save_config(*config);
}

Result<void> reset_app_config() { return save_config(AppConfig{}); }

Json get_app_config() { return to_json(get_config()); }

Result<std::string> get_app_config_path() { return path_text(config_file_path()); }

Result<std::string> get_data_directory() { return path_text(data_dir()); }

}  // namespace fickel::config
