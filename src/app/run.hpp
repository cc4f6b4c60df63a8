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

// The exit status of a later start whose holder of the data folder did not answer.
inline constexpr int already_open_status = 1;

// Start-up: configuration, the data folder's lock, logging, the shell, with the desktop
// and automation chosen by the caller. Answers the process's exit status: 0 when the
// event loop ends; when another program holds the data folder, at once, before the log
// is opened: 0 once that program brought its window to the front, else
// already_open_status after the box. Every stop ends the process with exit
// status 101.
int run_with(Desktop desktop, shell::Automation automation);

// The system's own link opener and save dialog.
Desktop system_desktop();

// What an executable runs: run_with, then the process ends with its status, or 101
// after a stop or any exception; the log is written out before the end.
[[noreturn]] void run_to_exit(Desktop desktop, shell::Automation automation);

}  // namespace fickel::app
