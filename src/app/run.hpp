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

// Start-up: configuration, logging, the shell, with the desktop and automation chosen
// by the caller; returns when the event loop ends. Every stop ends the process with
// exit status 101.
void run_with(Desktop desktop, shell::Automation automation);

// The system's own link opener and save dialog.
Desktop system_desktop();

// What an executable runs: run_with, then the process ends with status 0, or 101
// after a stop or any exception; the log is written out before the end.
[[noreturn]] void run_to_exit(Desktop desktop, shell::Automation automation);

}  // namespace fickel::app
