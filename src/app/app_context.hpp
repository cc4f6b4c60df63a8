#pragma once

#include <string_view>

#include "shell/context.hpp"

namespace fickel::app {

inline constexpr std::string_view product_name = "Ficklunden";

// The application description: every value is fixed when the program is built.
shell::AppContext build_app_context();

}  // namespace fickel::app
