/*
 * Lets a second program ask the running one to present itself over a Unix stream socket in the
 * data folder. The running side calls listen_for_present, takes each caller from accept_caller,
 * calls read_available until it returns Request, then answers. The asking side's ask_to_present
 * connects, sends the request line and waits up to a deadline for the exact answer line. Both
 * sides reach the socket through a descriptor of the folder, which also gives a short path when
 * the full one does not fit in an address.
 */
#include "platform/present_socket.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/platform.hpp"

namespace fickel::platform {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

namespace {

constexpr std::string_view request_text = "ficklunden present\n";
constexpr std::string_view answer_text = "ficklunden presented\n";

struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// The socket's name in the folder; when that is longer than an address holds, the same
// name reached through the folder's descriptor, whose name under /proc is short.
SocketAddress socket_address(const fs::path& folder, int folder_fd) {
    std::string path = (folder / present_socket_name).string();
    SocketAddress socket;
    // The check uses >= so that the terminating NUL also fits in sun_path.
    if (path.size() >= sizeof socket.address.sun_path) {
        path = "/proc/self/fd/" + std::to_string(folder_fd) + "/" + std::string(present_socket_name);
    }
    socket.address.sun_family = AF_UNIX;
    std::memcpy(socket.address.sun_path, path.c_str(), path.size() + 1);
    // The length counts the family field, the path and its terminating NUL.
    socket.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return socket;
}

const sockaddr* as_address(const SocketAddress& socket) { return reinterpret_cast<const sockaddr*>(&socket.address); }

FileDescriptor open_folder(const fs::path& folder) {
    // An O_PATH descriptor is enough for unlinkat and for the path under /proc.
    return FileDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

FileDescriptor new_socket() { return FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)); }

bool send_all(int fd, std::string_view text) {
    ssize_t sent;
    do {
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE. A partial send counts
        // as failure.
        sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    // A fresh socket's buffer takes these few bytes at once.
    return sent == static_cast<ssize_t>(text.size());
}

}  // namespace

PresentCall::Heard PresentCall::read_available() {
    for (;;) {
        std::array<char, request_text.size()> buffer;
        // Asks only for the bytes still missing, so nothing past the request is consumed. m_heard
        // keeps the part already read between calls.
        const ssize_t got = ::read(fd(), buffer.data(), request_text.size() - m_heard.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            // EAGAIN means no more bytes for now. For example, after "ficklunden pr" arrives the
            // result is Partial, and the next call continues from there.
            return errno == EAGAIN ? Heard::Partial : Heard::Other;
        }
        if (got == 0) return Heard::Other;
        m_heard.append(buffer.data(), static_cast<std::size_t>(got));
        // The first byte that differs from the request ends the call as Other.
        if (!request_text.starts_with(m_heard)) return Heard::Other;
        if (m_heard.size() == request_text.size()) return Heard::Request;
    }
}

// The send result is ignored; the caller learns nothing either way.
void PresentCall::answer() { (void)send_all(fd(), answer_text); }

PresentListener::~PresentListener() {
    // The name is removed only when this listener still owns a socket. It is removed relative to
    // the folder's descriptor, not its path.
    if (m_socket.get() >= 0) ::unlinkat(m_folder.get(), std::string(present_socket_name).c_str(), 0);
}

std::optional<PresentCall> PresentListener::accept_caller() {
    for (;;) {
        const int fd = ::accept4(m_socket.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) return PresentCall(FileDescriptor(fd));
        // EINTR and ECONNABORTED retry. Any other error, including EAGAIN when no caller waits,
        // gives nothing.
        if (errno != EINTR && errno != ECONNABORTED) return std::nullopt;
    }
}

Result<PresentListener> listen_for_present(const fs::path& folder) {
    FileDescriptor folder_fd = open_folder(folder);
    if (folder_fd.get() < 0) return fail(fs_error_text(errno));
    const SocketAddress address = socket_address(folder, folder_fd.get());
    FileDescriptor socket = new_socket();
    if (socket.get() < 0) return fail(fs_error_text(errno));
    const std::string name(present_socket_name);
    // A socket left by a program that ended stands in the way.
    if (::unlinkat(folder_fd.get(), name.c_str(), 0) != 0 && errno != ENOENT) return fail(fs_error_text(errno));
    if (::bind(socket.get(), as_address(address), address.length) != 0) return fail(fs_error_text(errno));
    // The backlog holds up to 8 pending callers.
    if (::listen(socket.get(), 8) != 0) {
        const int error = errno;
        ::unlinkat(folder_fd.get(), name.c_str(), 0);
        return fail(fs_error_text(error));
    }
    return PresentListener(std::move(folder_fd), std::move(socket));
}

PresentAnswer ask_to_present(const fs::path& folder, steady_clock::time_point deadline) {
    const FileDescriptor folder_fd = open_folder(folder);
    if (folder_fd.get() < 0) return PresentAnswer::NoAnswer;
    const SocketAddress address = socket_address(folder, folder_fd.get());
    const FileDescriptor socket = new_socket();
    if (socket.get() < 0) return PresentAnswer::NoAnswer;
    // Every failure before the answer, including a refused connection, gives NoAnswer.
    if (::connect(socket.get(), as_address(address), address.length) != 0) return PresentAnswer::NoAnswer;
    if (!send_all(socket.get(), request_text)) return PresentAnswer::NoAnswer;

    std::string heard;
    while (heard.size() < answer_text.size()) {
        // Rounding up means a remainder under a millisecond still waits. For example, 0.3 ms left
        // becomes a 1 ms poll instead of 0, which would end the wait at once.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0) return PresentAnswer::NoAnswer;
        pollfd waiting{socket.get(), POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return PresentAnswer::NoAnswer;
        std::array<char, answer_text.size()> buffer;
        // Reads only the bytes still missing from the answer, and the prefix check below rejects
        // any wrong byte at once.
        const ssize_t got = ::read(socket.get(), buffer.data(), answer_text.size() - heard.size());
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return PresentAnswer::NoAnswer;
        heard.append(buffer.data(), static_cast<std::size_t>(got));
        if (!answer_text.starts_with(heard)) return PresentAnswer::NoAnswer;
    }
    return PresentAnswer::Presented;
}

}  // namespace fickel::platform
