#pragma once

// A notice of the program's own with one button, shown before any window of it is open.

#include <string>

#include "result.hpp"

namespace fickel::shell {

struct Notice {
    std::string title;
    std::string text;
    std::string button;
};

// Shows the notice and waits until the user answers it (implemented by the platform
// backend). Fails when no display can be opened.
Result<void> show_notice(const Notice& notice);

}  // namespace fickel::shell
