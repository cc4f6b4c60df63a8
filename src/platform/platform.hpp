#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "result.hpp"

namespace fickel::platform {

// The user's home folder: $HOME when set and not empty, else the passwd entry.
// Fails with "Cannot determine home directory".
Result<std::filesystem::path> home_dir();

// "<the system's message> (os error N)", the one form every file-system error takes.
std::string fs_error_text(const std::error_code& error);
std::string fs_error_text(int errno_value);

// Who may read a file that does not exist yet; a file that exists keeps its own mode.
enum class NewFileMode {
    Shared,   // 0666 less the umask
    Private,  // 0600
};

// A new text for a file, written and flushed to disk beside it but not yet in place.
struct StagedFile {
    std::filesystem::path temporary;
    std::filesystem::path target;
};

// Writes the temporary file in the target's folder; putting it in place replaces the
// name itself, also when that is a link. A failure removes it again.
Result<StagedFile> stage_file(const std::filesystem::path& target, std::string_view content,
                              NewFileMode mode = NewFileMode::Shared);
// Renames the staged file over its target in one step; a failure leaves both as they were.
Result<void> put_in_place(const StagedFile& staged);
void discard(const StagedFile& staged);

// Replaces the file whole: stage_file, then put_in_place. A link is kept: the file it
// points to is the one replaced. A failure leaves the old file as it was and no
// temporary file.
Result<void> replace_file(const std::filesystem::path& target, std::string_view content,
                          NewFileMode mode = NewFileMode::Shared);

// The staged file of the target whose temporary file has this name; nothing when the
// name is not one stage_file gives the target's temporary files.
std::optional<StagedFile> staged_file_named(const std::filesystem::path& target, std::string_view name);
// The temporary files stage_file made for the target that are still there.
std::vector<std::filesystem::path> temporary_files_of(const std::filesystem::path& target);

// Makes renames and removals in the folder durable; a failure only loses durability.
void sync_folder(const std::filesystem::path& folder);

// Creates the folder and its parents as needed; an existing folder is kept.
Result<void> create_folder(const std::filesystem::path& folder);

// Creates the folder with mode 0700 (its parents as usual); an existing folder is kept as it is.
Result<void> create_private_folder(const std::filesystem::path& folder);

// Reads a whole file as bytes; a pipe, a device or a socket is refused with "Not a regular file".
Result<std::string> read_file(const std::filesystem::path& path);

// A regular file of at most `limit` bytes, read whole without following a link, waiting
// on a pipe or opening a device. Nothing when the path is a link, no regular file, or
// longer; an error where the file system fails (also when nothing is at the path).
Result<std::optional<std::string>> read_small_regular_file(const std::filesystem::path& path, std::size_t limit);

// A whole file as UTF-8 text; other bytes: "stream did not contain valid UTF-8".
Result<std::string> read_text_file(const std::filesystem::path& path);

// Something is at the path (links followed); a status that cannot be read counts as nothing.
bool path_exists(const std::filesystem::path& path);

enum class Found { Nothing, RegularFile, SomethingElse };
// What is at the name itself, no link followed: a link is something else, wherever it
// points; so is a name whose status cannot be read.
Found found_at(const std::filesystem::path& path);

}  // namespace fickel::platform
