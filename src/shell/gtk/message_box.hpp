#pragma once

#include <string>

#include "shell/gtk/window.hpp"

namespace fickel::shell::gtk {

// Shows the page's alert and confirm in a box of the program's own, titled with the
// product's name and modal to the window; a prompt and the question before leaving a
// page keep the engine's own.
void show_own_message_boxes(ShellWindow& window, std::string product_name);

}  // namespace fickel::shell::gtk
