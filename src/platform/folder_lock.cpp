/*
 * Tries to take an exclusive, non-blocking flock on the lock file in the folder. The returned
 * FolderLock owns the descriptor, and the lock lasts as long as it does.
 */
#include "platform/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/platform.hpp"

namespace fickel::platform {

Result<std::optional<FolderLock>> try_lock_folder(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / lock_file_name;
    // Close-on-exec: a child such as the web process must not keep the lock after us.
    FolderLock lock{
        FileDescriptor(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600))};
    const int fd = lock.file.get();
    if (fd < 0) return fail(fs_error_text(errno));
    if (struct stat status{}; ::fstat(fd, &status) != 0) {
        return fail(fs_error_text(errno));
    } else if (!S_ISREG(status.st_mode)) {
        return fail("Not a regular file");
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return std::optional<FolderLock>(std::move(lock));
    // EWOULDBLOCK means another holder has the lock. The descriptor closes when lock goes out of
    // scope.
    if (errno == EWOULDBLOCK) return std::nullopt;
    return fail(fs_error_text(errno));
}

}  // namespace fickel::platform
