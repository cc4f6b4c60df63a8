#pragma once

#include <string_view>

namespace fickel::shell {

// The name of the script-message channel the bridge script posts to.
inline constexpr std::string_view bridge_channel = "fickel";

// Defines window.__fickel.invoke(name, args, options) → Promise at document start.
extern const std::string_view bridge_script;

}  // namespace fickel::shell
