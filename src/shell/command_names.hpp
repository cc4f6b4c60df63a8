#pragma once

// The names of the shell's own commands, shared by the plug-ins and the permission sets.

#include <string_view>

namespace fickel::shell::names {

inline constexpr std::string_view app_name = "plugin:app|name";
inline constexpr std::string_view app_version = "plugin:app|version";
inline constexpr std::string_view window_title = "plugin:window|title";
inline constexpr std::string_view window_inner_size = "plugin:window|inner_size";
inline constexpr std::string_view open_url = "plugin:opener|open_url";
inline constexpr std::string_view save_dialog = "plugin:dialog|save";
inline constexpr std::string_view write_text_file = "plugin:fs|write_text_file";

}  // namespace fickel::shell::names
