/*
 * Tests that claiming a data folder creates it and holds its lock, that later claims reach the
 * holder through its present socket, and that a second start of the whole program leaves the
 * folder untouched. The first tests call claim_data_folder in process and read the FolderClaim
 * variant. FolderHeld goes to the claim that gets the folder, HolderSilent means nobody answered
 * within the wait, and HolderPresented means a PresentServer answered. The LaterStart suite builds
 * a holder by hand: it takes the lock, then per case adds a listening socket, an answering server
 * or a leftover bound socket. It then spawns the built program with no display and checks its exit
 * status, its standard error, and a snapshot of the folder taken before and after the run.
 */
#include "app/data_folder_claim.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "app/run.hpp"
#include "config/config.hpp"
#include "support/case_name.hpp"
#include "support/present_server.hpp"
#include "support/temp_home.hpp"

// The POSIX process environment, which run_program copies without the display variables.
extern char** environ;

namespace fickel::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The inner scope sets how long the first claim lives: the server is declared after the claim, so
// it is destroyed first, and once both are gone the folder is free again for the last claim.
TEST(ClaimDataFolder, MakesTheFolderAndHoldsItWhileLaterClaimsAskTheHolder) {
    testing::TempHome home;
    // Two missing levels, so the is_directory check shows the claim creates the whole path, not
    // just the last folder.
    const fs::path folder = home.path() / "data" / "folder";
    {
        FolderClaim first = claim_data_folder(folder).value();
        ASSERT_TRUE(std::holds_alternative<FolderHeld>(first));
        EXPECT_TRUE(fs::is_directory(folder));
        auto& requests = std::get<FolderHeld>(first).present_requests;
        ASSERT_TRUE(requests.has_value()) << requests.error();

        // The holder's listener exists, but no server answers on it yet, so a 300 ms wait ends as
        // HolderSilent.
        EXPECT_TRUE(std::holds_alternative<HolderSilent>(claim_data_folder(folder, 300ms).value()));
        // From here on the listener is answered, so the next claim, with the default wait, gets
        // HolderPresented.
        const testing::PresentServer server(*requests);
        EXPECT_TRUE(std::holds_alternative<HolderPresented>(claim_data_folder(folder).value()));
    }
    EXPECT_TRUE(std::holds_alternative<FolderHeld>(claim_data_folder(folder).value()));
}

TEST(ClaimDataFolder, TakesTheFolderOverFromAHolderThatEndsWhileItWaits) {
    testing::TempHome home;
    // Held in an optional so the other thread can end the claim by resetting it.
    std::optional<FolderClaim> first = claim_data_folder(home.path()).value();
    // After 200 ms the first claim is dropped while the later claim is still inside its 5 s wait.
    // The later claim must then hold the folder itself rather than report a silent holder.
    std::thread ending([&] {
        std::this_thread::sleep_for(200ms);
        first.reset();
    });
    const FolderClaim later = claim_data_folder(home.path(), 5s).value();
    // Joined before the result is checked, so first is no longer touched by two threads.
    ending.join();
    EXPECT_TRUE(std::holds_alternative<FolderHeld>(later));
}

// A regular file stands where a parent folder should be, so creating the folder fails with
// ENOTDIR. The error text is the full path, ": ", the system message and the errno in "(os error
// N)" form.
TEST(ClaimDataFolder, FailsNamingTheFolderItCannotMake) {
    testing::TempHome home;
    std::ofstream(home.path() / "file") << "in the way";
    EXPECT_EQ(claim_data_folder(home.path() / "file" / "data").error(),
              (home.path() / "file" / "data").string() + ": Not a directory (os error 20)");
}

// The box has the fixed title and message and exactly one button, labelled OK, which answers Ok.
TEST(AlreadyOpenBox, IsTheProductsOwnWithOneOkButton) {
    const shell::MessageBox box = already_open_box();
    EXPECT_EQ(box.title, "Ficklunden");
    EXPECT_EQ(box.message, "Ficklunden är redan öppet i ett annat fönster.");
    EXPECT_EQ(box.buttons, (std::vector<shell::MessageBoxButton>{{"OK", shell::MessageBoxAnswer::Ok}}));
}

// Every folder and file under the root, with the files' bytes.
std::map<fs::path, std::string> tree_of(const fs::path& root) {
    std::map<fs::path, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string content = "<" + std::to_string(static_cast<int>(entry.symlink_status().type())) + ">";
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(file), {});
        }
        tree[entry.path()] = content;
    }
    return tree;
}

// Creates any missing parent folders, then overwrites the file in binary mode.
void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// The program started with this process's HOME and no display: its exit status and what
// it wrote to the standard error stream.
struct Ended {
    // Stays -1 when the pipe or spawn fails, when waitpid fails, or when the child ends by a
    // signal instead of exiting.
    int status = -1;
    std::string errors;
};

// Every variable except DISPLAY and WAYLAND_DISPLAY is passed on, HOME among them, so the child
// sees the test's temporary home but no display.
Ended run_program() {
    std::vector<std::string> kept;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=")) kept.emplace_back(variable);
    }
    std::vector<char*> environment;
    // These pointers point into kept's strings, which are not resized afterwards and outlive the
    // spawn.
    for (std::string& variable : kept) environment.push_back(variable.data());
    environment.push_back(nullptr);

    int errors[2];
    // O_CLOEXEC keeps both pipe ends out of the child. Only the dup2 copy on standard error stays
    // open there, because dup2 clears close-on-exec on the new descriptor.
    if (::pipe2(errors, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    char* arguments[] = {const_cast<char*>(FICKEL_PROGRAM), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, FICKEL_PROGRAM, &actions, nullptr, arguments, environment.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(errors[1]);
    Ended ended;
    char buffer[4096];
    // All of standard error is read to end-of-file before waiting, so a child that writes a lot
    // cannot stall on a full pipe.
    for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;) {
        ended.errors.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(errors[0]);
    int status = 0;
    if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) ended.status = WEXITSTATUS(status);
    return ended;
}

// The holder of the data folder as a later start finds it.
struct HolderCase {
    // Used by case_name to name each instantiated test.
    const char* name;
    bool listens;        // a socket that takes calls
    bool answers;        // and answers them
    bool left_a_socket;  // the socket of a holder that was killed
    // The exit status and standard error text the later start is expected to give.
    int status;
    const char* errors;
};

class LaterStart : public ::testing::TestWithParam<HolderCase> {};

TEST_P(LaterStart, EndsWithoutTouchingTheDataFolder) {
    testing::TempHome home;
    const fs::path data = home.path() / ".fickel";
    write_file(data / "config.toml", config::config_to_toml(config::AppConfig{}));
    write_file(data / "users" / "anna" / "balances.json", R"({"version":1,"data":{"accounts":[]}})");
    write_file(data / "users" / "anna" / "transactions.json", R"({"version":1,"data":{"transactions":[]}})");
    write_file(data / "logs" / "fickel.log.2025-01-10", "the holder's log\n");

    // Takes the folder lock as a running holder would, so the spawned program finds the folder
    // held.
    const std::optional<platform::FolderLock> lock = platform::try_lock_folder(data).value();
    ASSERT_TRUE(lock.has_value());
    std::optional<platform::PresentListener> listener;
    if (GetParam().listens) listener.emplace(platform::listen_for_present(data).value());
    std::optional<testing::PresentServer> server;
    // Only the cases that listen also answer, so *listener always holds a value here.
    if (GetParam().answers) server.emplace(*listener);
    // Binds a socket at the present socket path and closes it at the end of the block. This leaves
    // a socket file that nobody listens on, like a killed holder would.
    if (GetParam().left_a_socket) {
        const platform::FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, (data / platform::present_socket_name).c_str());
        ASSERT_EQ(::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    // Taken after the sockets exist, so they are part of the tree that must stay as it is.
    const auto before = tree_of(data);

    const Ended ended = run_program();
    EXPECT_EQ(ended.status, GetParam().status);
    EXPECT_EQ(ended.errors, GetParam().errors);
    EXPECT_EQ(tree_of(data), before);
}

// The standard error line expected from every case in which the holder does not answer.
constexpr const char* already_open_line = "Ficklunden är redan öppet i ett annat fönster.\n";
// Only the answering holder lets the later start end with status 0 and no output. A silent holder,
// a missing socket and a dead socket all give already_open_status and the line.
INSTANTIATE_TEST_SUITE_P(
    Holders, LaterStart,
    ::testing::Values(HolderCase{"answers", true, true, false, 0, ""},
                      HolderCase{"never_answers", true, false, false, already_open_status, already_open_line},
                      HolderCase{"has_no_socket", false, false, false, already_open_status, already_open_line},
                      HolderCase{"left_a_socket_behind", false, false, true, already_open_status, already_open_line}),
    testing::case_name);

}  // namespace
}  // namespace fickel::app
