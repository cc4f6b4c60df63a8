#pragma once

// A message box of the program's own, shown before any window of it is open.

#include <string>
#include <vector>

#include "result.hpp"

namespace fickel::shell {

struct MessageBox {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
};

// Shows the box and waits until the user answers it (implemented by the platform
// backend). Fails when no display can be opened.
Result<void> show_message_box(const MessageBox& box);

}  // namespace fickel::shell
