#pragma once

// The application configuration: the record, its file config.toml in ~/.fickel,
// and the process-wide cell CONFIG filled once at start-up.

#include <cstdint>
#include <filesystem>
#include <string>

#include "result.hpp"

namespace fickel::config {

struct PathsConfig {
    std::string data_directory = "~/.fickel";
    bool operator==(const PathsConfig&) const = default;
};

struct WindowConfig {
    std::uint32_t default_width = 1400;
    std::uint32_t default_height = 800;
    bool operator==(const WindowConfig&) const = default;
};

struct UiConfig {
    bool show_transactions = false;
    bool operator==(const UiConfig&) const = default;
};

struct AppConfig {
    PathsConfig paths;
    WindowConfig window;
    UiConfig ui;
    bool operator==(const AppConfig&) const = default;
};

// ~/.fickel/config.toml; creates ~/.fickel when nothing exists there.
Result<std::filesystem::path> config_file_path();

// Reads config.toml, writing the defaults first when it is missing.
Result<AppConfig> load_config();
Result<void> save_config(const AppConfig& config);

// The text form and the reading rules, without the file (also used by the fuzz target).
std::string config_to_toml(const AppConfig& config);
Result<AppConfig> config_from_toml(std::string_view text);

// "~/x" and "~" stand for the home folder; anything else is used unchanged.
Result<std::filesystem::path> expand_home_path(const std::string& path);

// The expanded data directory of the record in the cell.
Result<std::filesystem::path> data_dir();

// Fills the cell once: the loaded record, or the defaults when loading fails
// (the error is answered so start-up can warn).
Result<void> init_config();

// The record in the cell; stops the program when the cell is still empty.
const AppConfig& get_config();

}  // namespace fickel::config
