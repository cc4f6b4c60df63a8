#pragma once

// One program per data folder: an advisory lock on a file in the folder, held while its
// owner lives. The kernel drops it when the process ends, however it ends, so a crash
// leaves no stale lock; the file itself stays.

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/file_descriptor.hpp"
#include "result.hpp"

namespace fickel::platform {

inline constexpr std::string_view lock_file_name = "fickel.lock";

// Held until it goes.
struct FolderLock {
    FileDescriptor file;
};

// The folder's lock, its file made when missing; nothing while another holder has it
// (another process, or another lock of this one). The folder must exist.
Result<std::optional<FolderLock>> try_lock_folder(const std::filesystem::path& folder);

}  // namespace fickel::platform
