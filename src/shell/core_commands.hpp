#pragma once

// The shell's small core set: the application's name and version, the window's title
// and inner size. The shell adds it to every builder's plug-ins.

#include "shell/context.hpp"
#include "shell/plugin.hpp"

namespace fickel::shell {

Plugin core_commands(const Identity& identity);

}  // namespace fickel::shell
