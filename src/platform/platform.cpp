/*
 * File-system helpers built on POSIX calls. A file is replaced in three steps: stage_file writes
 * and fsyncs a uniquely named hidden file in the target's folder, put_in_place renames it over the
 * target, and replace_file then fsyncs the folder. The temporary name scheme is shared by
 * temporary_name, is_temporary_name, staged_file_named and temporary_files_of, so that leftover
 * staged files can be found again. The read helpers open files without blocking and refuse pipes
 * and devices. Every system error becomes text through fs_error_text.
 */
#include "platform/platform.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/file_descriptor.hpp"
#include "text/text.hpp"

namespace fickel::platform {

namespace fs = std::filesystem;

Result<fs::path> home_dir() {
    // An empty HOME counts as unset, so the passwd entry is used instead.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home);
    }
    if (const passwd* entry = getpwuid(getuid());
        entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir != '\0') {
        return fs::path(entry->pw_dir);
    }
    return fail("Cannot determine home directory");
}

std::string fs_error_text(int errno_value) {
    return std::string(std::strerror(errno_value)) + " (os error " + std::to_string(errno_value) + ")";
}

std::string fs_error_text(const std::error_code& error) {
    // Only the generic and system categories carry errno values. Other categories use their own
    // message.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        return fs_error_text(error.value());
    }
    return error.message();
}

namespace {

constexpr std::string_view temporary_marker = ".tmp-";

// For a target "config.toml" the prefix is ".config.toml.tmp-". The leading dot hides it in the
// target's folder.
std::string temporary_prefix(const fs::path& target) {
    return "." + target.filename().string() + std::string(temporary_marker);
}

std::string temporary_name(const fs::path& target) {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    // The number is below 10^9. If a name is already taken, the O_EXCL open in stage_file fails,
    // and nothing retries it.
    return temporary_prefix(target) + std::to_string(generator() % 1000000000);
}

bool is_temporary_name(const fs::path& target, std::string_view name) {
    const std::string prefix = temporary_prefix(target);
    // At least one character must follow the prefix, and all of them must be digits. For example,
    // ".a.tmp-" and ".a.tmp-12x" do not match, but ".a.tmp-7" does.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    return std::ranges::all_of(name.substr(prefix.size()), [](char c) { return c >= '0' && c <= '9'; });
}

Result<void> write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        // A write may take fewer bytes than asked, so the loop sends the rest. EINTR retries
        // without losing progress.
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return fail(fs_error_text(errno));
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

// Reads to the end of the file, or stops once more than `limit` bytes are in.
Result<std::string> read_all(int fd, std::size_t limit) {
    std::string content;
    char buffer[65536];
    while (content.size() <= limit) {
        const std::size_t room = limit - content.size();  // one byte more tells a longer file
        // Asks for at most one byte more than the limit allows. With limit 4 and a 5-byte file,
        // the read asks for 5 and gets 5, the size 5 exceeds 4, and the loop ends. With npos as
        // the limit, only end of file stops it.
        const std::size_t wanted = room < sizeof buffer ? room + 1 : sizeof buffer;
        ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(fs_error_text(errno));
        }
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    return content;
}

// A link is kept: the file it points to is the one replaced.
fs::path resolve_link(const fs::path& target) {
    std::error_code error;
    // A single level of link is followed. A relative link is resolved against the link's own
    // folder. If the link cannot be read, the name itself is used.
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
    const fs::path pointed = fs::read_symlink(target, error);
    if (error) return target;
    return pointed.is_absolute() ? pointed : target.parent_path() / pointed;
}

}  // namespace

void sync_folder(const fs::path& folder) {
    // An empty parent path means the current folder. The fsync result is ignored.
    const FileDescriptor opened(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.get() >= 0) ::fsync(opened.get());
}

Result<StagedFile> stage_file(const fs::path& target, std::string_view content, NewFileMode mode) {
    StagedFile staged{target.parent_path() / temporary_name(target), target};
    const mode_t new_file_mode = mode == NewFileMode::Private ? 0600 : 0666;
    // O_EXCL never opens an existing file, so a file that already has the temporary name is never
    // overwritten.
    FileDescriptor file(::open(staged.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, new_file_mode));
    if (file.get() < 0) return fail(fs_error_text(errno));
    // The replacement keeps the permissions the user gave the old file.
    if (struct stat old{}; ::stat(staged.target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(file.get(), old.st_mode & 07777);
    }

    auto finish = [&]() -> Result<void> {
        if (auto written = write_all(file.get(), content); !written) return fail(written);
        // fsync runs before the rename, so the new content is on disk before the name points to
        // it.
        if (::fsync(file.get()) != 0) return fail(fs_error_text(errno));
        // Closing explicitly lets a close error fail the staging instead of being lost in the
        // destructor.
        if (file.close() != 0) return fail(fs_error_text(errno));
        return {};
    };
    if (auto finished = finish(); !finished) {
        // discard removes the partly written temporary file, so a failure leaves nothing behind.
        discard(staged);
        return fail(finished);
    }
    return staged;
}

Result<void> put_in_place(const StagedFile& staged) {
    // The temporary file is in the same folder as the target, so rename stays on one file system
    // and swaps the name in one step.
    if (::rename(staged.temporary.c_str(), staged.target.c_str()) != 0) return fail(fs_error_text(errno));
    return {};
}

void discard(const StagedFile& staged) { ::unlink(staged.temporary.c_str()); }

Result<void> replace_file(const fs::path& target, std::string_view content, NewFileMode mode) {
    auto staged = stage_file(resolve_link(target), content, mode);
    if (!staged) return fail(staged);
    if (auto placed = put_in_place(*staged); !placed) {
        discard(*staged);
        return fail(placed);
    }
    // Syncing the parent makes the rename itself durable.
    sync_folder(staged->target.parent_path());
    return {};
}

std::optional<StagedFile> staged_file_named(const fs::path& target, std::string_view name) {
    if (!is_temporary_name(target, name)) return std::nullopt;
    // The name is taken as a file name in the target's folder.
    return StagedFile{target.parent_path() / name, target};
}

std::vector<fs::path> temporary_files_of(const fs::path& target) {
    std::vector<fs::path> found;
    std::error_code error;
    // The first iteration error ends the listing quietly, with what was found so far.
    for (fs::directory_iterator entry(target.parent_path(), error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        std::error_code status_error;
        if (is_temporary_name(target, entry->path().filename().string()) &&
            fs::is_regular_file(entry->symlink_status(status_error))) {
            found.push_back(entry->path());
        }
    }
    return found;
}

Result<void> create_folder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return fail(fs_error_text(error));
    return {};
}

Result<void> create_private_folder(const fs::path& folder) {
    if (auto parents = create_folder(folder.parent_path()); !parents) return fail(parents);
    std::error_code error;
    // mkdir's 0700 is further reduced by the umask. The parents were created above with the usual
    // mode.
    if (::mkdir(folder.c_str(), 0700) == 0) return {};
    if (errno != EEXIST) return fail(fs_error_text(errno));
    // Something is there already: fine when it is a folder (or a link to one).
    if (fs::is_directory(folder, error)) return {};
    return fail(fs_error_text(ENOTDIR));
}

Result<std::string> read_file(const fs::path& path) {
    // A pipe would hold the command up until someone writes to it, a device might never end.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) return fail(fs_error_text(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return fail(fs_error_text(errno));
    // A directory passes this check, and its read then fails with the system's error.
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return fail("Not a regular file");
    return read_all(file.get(), std::string::npos);
}

Result<std::optional<std::string>> read_small_regular_file(const fs::path& path, std::size_t limit) {
    // Looked at before it is opened: opening a device can do something of its own.
    if (struct stat status{}; ::lstat(path.c_str(), &status) != 0) {
        return fail(fs_error_text(errno));
    } else if (!S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        // O_NOFOLLOW fails with ELOOP when a link replaced the file after the lstat.
        if (errno == ELOOP) return std::nullopt;  // it became a link in between
        return fail(fs_error_text(errno));
    }
    // The second check is on the opened descriptor, so a swap to a non-regular file between lstat
    // and open is still caught.
    if (struct stat status{}; ::fstat(file.get(), &status) != 0) {
        return fail(fs_error_text(errno));
    } else if (!S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    auto content = read_all(file.get(), limit);
    if (!content) return fail(content);
    // read_all stops one byte past the limit, so a larger size means the file was too long.
    if (content->size() > limit) return std::nullopt;
    return std::optional<std::string>(std::move(*content));
}

Result<std::string> read_text_file(const fs::path& path) {
    auto content = read_file(path);
    if (!content) return fail(content);
    if (!text::check_utf8(*content)) return fail("stream did not contain valid UTF-8");
    return content;
}

bool path_exists(const fs::path& path) {
    std::error_code error;
    // Errors are reported through the error code and make exists return false instead of throwing.
    return fs::exists(path, error);
}

Found found_at(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // The only case that counts as nothing is a name the system reports as missing. An unreadable
    // status falls through to SomethingElse.
    if (status.type() == fs::file_type::not_found) return Found::Nothing;
    return fs::is_regular_file(status) ? Found::RegularFile : Found::SomethingElse;
}

}  // namespace fickel::platform
