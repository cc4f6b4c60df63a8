#pragma once

// Runs a piece of a test in a forked child, for code that sets process-wide cells
// once (the configuration cell, the log sink): each child starts with them empty,
// as long as the test process itself never sets them.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace fickel::testing {

// The text the child's body answered, or a note that the child did not end well.
inline std::string run_in_child(const std::function<std::string()>& body) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return "<pipe failed>";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        const std::string answer = body();
        std::size_t done = 0;
        while (done < answer.size()) {
            const ssize_t written = ::write(pipe_ends[1], answer.data() + done, answer.size() - done);
            if (written <= 0) ::_exit(2);
            done += static_cast<std::size_t>(written);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::string answer;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "child process ended with status " << status;
        return "<child failed>";
    }
    return answer;
}

// Whether SIGKILL ended the child that ran the body (a body that returns exits with 0).
inline bool killed_in_child(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Root may take on a user id that has no passwd entry, which leaves a process with
// an empty HOME and no home folder at all.
inline bool can_drop_home_folder() { return ::geteuid() == 0; }

inline void drop_home_folder() {
    ::setenv("HOME", "", 1);
    if (::setuid(54321) != 0) ::_exit(3);
}

}  // namespace fickel::testing
