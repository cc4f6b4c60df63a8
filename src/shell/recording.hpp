#pragma once

// Stand-ins for the desktop that the test executable uses when a test asks: an
// opener that appends each address to a file, and a save dialog that answers a path
// chosen by the test.

#include <filesystem>
#include <optional>
#include <string>

#include "shell/opener.hpp"
#include "shell/save_files.hpp"

namespace fickel::shell {

// Appends the address and a line feed to the file.
UrlLauncher record_urls_to(std::filesystem::path file);

// Answers the path, or a cancel when there is none.
SavePathChooser answer_save_dialog_with(std::optional<std::string> path);

}  // namespace fickel::shell
