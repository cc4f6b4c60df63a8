#pragma once

#include "shell/opener.hpp"
#include "shell/save_files.hpp"
#include "shell/shell.hpp"

namespace fickel::app {

// What the shell's plug-ins hand to the desktop: the system's own in the program,
// recording stand-ins in the test executable when a test asks.
struct Desktop {
    shell::UrlLauncher open_url;
    shell::SavePathChooser choose_save_path;
};

// Start-up: configuration, logging, the shell; returns when the event loop ends.
// Every stop ends the process with exit status 101.
void run();

// The same start-up with the desktop and automation chosen by the caller.
void run_with(Desktop desktop, shell::Automation automation);

}  // namespace fickel::app
