#include "platform/platform.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

namespace fickel::platform {

namespace fs = std::filesystem;

Result<fs::path> home_dir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home);
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr &&
                                                  *entry->pw_dir != '\0') {
        return fs::path(entry->pw_dir);
    }
    return fail("Cannot determine home directory");
}

std::string fs_error_text(int errno_value) {
    return std::string(std::strerror(errno_value)) + " (os error " + std::to_string(errno_value) + ")";
}

std::string fs_error_text(const std::error_code& error) {
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        return fs_error_text(error.value());
    }
    return error.message();
}

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Closes now so that a failing close is reported.
    int close() {
        int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

std::string temporary_name(const fs::path& target) {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    return "." + target.filename().string() + ".tmp-" + std::to_string(generator() % 1000000000);
}

Result<void> write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return fail(fs_error_text(errno));
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

void sync_folder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// A link is kept: the file it points to is the one replaced.
static fs::path resolve_link(const fs::path& target) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
    const fs::path pointed = fs::read_symlink(target, error);
    if (error) return target;
    return pointed.is_absolute() ? pointed : target.parent_path() / pointed;
}

Result<void> replace_file(const fs::path& requested_target, std::string_view content) {
    const fs::path target = resolve_link(requested_target);
    const fs::path temporary = target.parent_path() / temporary_name(target);
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0) return fail(fs_error_text(errno));
    // The replacement keeps the permissions the user gave the old file.
    if (struct stat old{}; ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(file.get(), old.st_mode & 07777);
    }

    auto finish = [&]() -> Result<void> {
        if (auto written = write_all(file.get(), content); !written) return written;
        if (::fsync(file.get()) != 0) return fail(fs_error_text(errno));
        if (file.close() != 0) return fail(fs_error_text(errno));
        if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(fs_error_text(errno));
        return {};
    };
    auto result = finish();
    if (!result) {
        ::unlink(temporary.c_str());
        return result;
    }
    sync_folder(target.parent_path());
    return {};
}

Result<std::string> read_file(const fs::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return fail(fs_error_text(errno));
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(fs_error_text(errno));
        }
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    return content;
}

}  // namespace fickel::platform
