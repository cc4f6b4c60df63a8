/*
 * Checks the present socket. listen_for_present makes a socket in a folder, testing::PresentServer
 * answers on it, and ask_to_present reports Presented or NoAnswer by a deadline. Stale sockets are
 * taken over. PresentCall::read_available classifies what a caller has sent so far.
 */
#include "platform/present_socket.hpp"

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

#include <gtest/gtest.h>

#include "support/case_name.hpp"
#include "support/present_server.hpp"
#include "support/temp_home.hpp"

namespace fickel::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Two seconds is the deadline for calls that are expected to be answered.
auto soon() { return std::chrono::steady_clock::now() + 2s; }

struct FolderCase {
    const char* name;
    std::size_t extra_length;  // how much longer than the temporary HOME the folder's path is
};

class PresentSocket : public ::testing::TestWithParam<FolderCase> {};

// A path too long for a socket address is reached through the folder's descriptor.
TEST_P(PresentSocket, AnswersTheRequestAndRemovesItsSocketWhenItGoes) {
    testing::TempHome home;
    fs::path folder = home.path();
    while (folder.string().size() < home.path().string().size() + GetParam().extra_length) folder /= "deeper-folder";
    fs::create_directories(folder);
    {
        PresentListener listener = listen_for_present(folder).value();
        EXPECT_TRUE(fs::is_socket(folder / present_socket_name));
        const testing::PresentServer server(listener);
        EXPECT_EQ(ask_to_present(folder, soon()), PresentAnswer::Presented);
        EXPECT_EQ(ask_to_present(folder, soon()), PresentAnswer::Presented);
        // Both requests reached the server, so one listener serves repeated calls.
        EXPECT_EQ(server.answered(), 2);
    }
    // symlink_status looks at the socket file itself, so this shows the listener removed it when
    // it ended.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / present_socket_name)));
    EXPECT_EQ(ask_to_present(folder, soon()), PresentAnswer::NoAnswer);
}

INSTANTIATE_TEST_SUITE_P(Folders, PresentSocket,
                         ::testing::Values(FolderCase{"short_path", 0}, FolderCase{"path_longer_than_an_address", 200}),
                         testing::case_name);

TEST(PresentSocket, NoAnswerFromAListenerThatNeverAnswersByTheDeadline) {
    testing::TempHome home;
    const PresentListener listener = listen_for_present(home.path()).value();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ask_to_present(home.path(), started + 300ms), PresentAnswer::NoAnswer);
    // The elapsed time shows the call waited out the whole deadline rather than giving up early.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
}

// A program killed while it listened leaves its socket behind.
TEST(PresentSocket, ASocketLeftBehindAnswersNothingAndIsTakenOver) {
    testing::TempHome home;
    const fs::path left = home.path() / present_socket_name;
    {
        // Binding without listening and then closing leaves a socket file that nobody accepts on,
        // like one left by a killed program.
        const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, left.c_str());
        ASSERT_EQ(::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ASSERT_TRUE(fs::is_socket(left));
    EXPECT_EQ(ask_to_present(home.path(), soon()), PresentAnswer::NoAnswer);

    // Taking over replaces the stale socket, and calls are answered afterwards.
    PresentListener listener = listen_for_present(home.path()).value();
    const testing::PresentServer server(listener);
    EXPECT_EQ(ask_to_present(home.path(), soon()), PresentAnswer::Presented);
}

// What a caller sends, in the pieces it sends it, and what the listener makes of each piece.
struct CallCase {
    const char* name;
    std::vector<std::string> pieces;
    bool hang_up;
    std::vector<PresentCall::Heard> heard;
};

class PresentCallHearing : public ::testing::TestWithParam<CallCase> {};

TEST_P(PresentCallHearing, AnswersOnlyTheWholeFixedRequest) {
    int ends[2];
    // Non-blocking, so read_available returns with whatever has arrived instead of waiting for
    // more.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
    const FileDescriptor caller(ends[0]);
    PresentCall call{FileDescriptor(ends[1])};
    std::vector<PresentCall::Heard> heard;
    for (const std::string& piece : GetParam().pieces) {
        ASSERT_EQ(::write(caller.get(), piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
        // Each piece is heard right after it is written, so a case lists one answer per piece.
        heard.push_back(call.read_available());
    }
    if (GetParam().hang_up) {
        ::shutdown(caller.get(), SHUT_WR);
        heard.push_back(call.read_available());
    }
    EXPECT_EQ(heard, GetParam().heard);
}

using Heard = PresentCall::Heard;
// Only the exact request line counts. A prefix is Partial until the caller hangs up, then Other.
// Other words are Other at once, and text after a complete request does not change the answer.
INSTANTIATE_TEST_SUITE_P(
    Calls, PresentCallHearing,
    ::testing::Values(CallCase{"whole", {"ficklunden present\n"}, false, {Heard::Request}},
                      CallCase{"in_pieces",
                               {"fickl", "unden pres", "ent\n"},
                               false,
                               {Heard::Partial, Heard::Partial, Heard::Request}},
                      CallCase{"nothing_then_gone", {}, true, {Heard::Other}},
                      CallCase{"a_start_then_gone", {"ficklunden"}, true, {Heard::Partial, Heard::Other}},
                      CallCase{"other_words", {"ficklunden quit\n"}, false, {Heard::Other}},
                      CallCase{"request_with_more_after", {"ficklunden present\nquit\n"}, false, {Heard::Request}}),
    testing::case_name);

}  // namespace
}  // namespace fickel::platform
