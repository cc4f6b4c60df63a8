#pragma once

#include <unistd.h>

#include <utility>

namespace fickel::platform {

// An owned file descriptor, closed when it goes; -1 owns nothing.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    ~FileDescriptor() { reset(); }

    int get() const { return m_fd; }
    // Closes now so that a failing close is reported.
    int close() { return ::close(std::exchange(m_fd, -1)); }

private:
    void reset() {
        if (m_fd >= 0) ::close(std::exchange(m_fd, -1));
    }
    int m_fd;
};

}  // namespace fickel::platform
