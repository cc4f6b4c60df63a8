#pragma once

// The system's own opener and save dialog (implemented by the platform backend).

#include "shell/opener.hpp"
#include "shell/save_files.hpp"

namespace fickel::shell {

// Hands the address to the system's default handler for its scheme.
UrlLauncher system_url_launcher();

// The native save-file dialog, modal over the calling window.
SavePathChooser system_save_dialog();

}  // namespace fickel::shell
