#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "result.hpp"

namespace fickel::platform {

// The user's home folder: $HOME when set and not empty, else the passwd entry.
// Fails with "Cannot determine home directory".
Result<std::filesystem::path> home_dir();

// "<the system's message> (os error N)", the one form every file-system error takes.
std::string fs_error_text(const std::error_code& error);
std::string fs_error_text(int errno_value);

// Replaces the file whole: a temporary file in the same folder is written, flushed
// to disk and renamed over the target. A failure leaves the old file as it was.
Result<void> replace_file(const std::filesystem::path& target, std::string_view content);

// Reads a whole file as bytes.
Result<std::string> read_file(const std::filesystem::path& path);

}  // namespace fickel::platform
