#pragma once

#include "shell/context.hpp"

namespace fickel::app {

// The application description: every value is fixed when the program is built.
shell::AppContext build_app_context();

}  // namespace fickel::app
