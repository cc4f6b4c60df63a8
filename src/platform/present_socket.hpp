#pragma once

// How a later start reaches the program that holds the data folder: a local socket
// beside the lock file. A caller sends one fixed request and gets one fixed answer once
// the window is in front; nothing else is read, answered or done, whoever connects.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_descriptor.hpp"
#include "result.hpp"

namespace fickel::platform {

inline constexpr std::string_view present_socket_name = "fickel.socket";

// One caller on the socket; its request is read as it arrives, never waited for.
class PresentCall {
public:
    enum class Heard {
        Request,  // the whole request: answer it
        Partial,  // its start so far: read again when more is there
        Other,    // anything else, or the caller went away: drop the call
    };

    explicit PresentCall(FileDescriptor socket) : m_socket(std::move(socket)) {}
    int fd() const { return m_socket.get(); }
    Heard read_available();
    // The fixed answer; the call is done afterwards.
    void answer();

private:
    FileDescriptor m_socket;
    std::string m_heard;
};

// The holder's end. Only the lock's holder listens, so a socket left by a program that
// ended is taken over; the socket is removed again when the listener goes.
class PresentListener {
public:
    PresentListener(PresentListener&&) noexcept = default;
    PresentListener& operator=(PresentListener&&) = delete;
    ~PresentListener();
    int fd() const { return m_socket.get(); }
    // A caller that is waiting; nothing when none is.
    std::optional<PresentCall> accept_caller();

private:
    friend Result<PresentListener> listen_for_present(const std::filesystem::path& folder);
    PresentListener(FileDescriptor folder, FileDescriptor socket)
        : m_folder(std::move(folder)), m_socket(std::move(socket)) {}
    FileDescriptor m_folder;  // removes the socket by its name in the folder
    FileDescriptor m_socket;
};

Result<PresentListener> listen_for_present(const std::filesystem::path& folder);

enum class PresentAnswer { Presented, NoAnswer };

// Asks the program listening in the folder to bring its window to the front. NoAnswer
// when nobody listens, or the answer is not the fixed one or has not come by the deadline.
PresentAnswer ask_to_present(const std::filesystem::path& folder, std::chrono::steady_clock::time_point deadline);

}  // namespace fickel::platform
