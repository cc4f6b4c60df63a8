#pragma once

// The page's configuration commands. get_ui_config, set_show_transactions and
// reset_app_config work on config.toml; get_app_config and get_data_directory on the
// cell, which none of them changes.

#include <string>

#include "config/config.hpp"
#include "json/json.hpp"
#include "result.hpp"

namespace fickel::config {

// JSON forms in record order: {"show_transactions":…} and {"paths":…,"window":…,"ui":…}.
Json to_json(const UiConfig& ui);
Json to_json(const AppConfig& config);

Result<Json> get_ui_config();
Result<void> set_show_transactions(bool enabled);
Result<void> reset_app_config();
Json get_app_config();
Result<std::string> get_app_config_path();
Result<std::string> get_data_directory();

}  // namespace fickel::config
