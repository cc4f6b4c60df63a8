/*
 * Checks the folder lock. A held lock refuses every other attempt, even from the same process,
 * until the holder releases it or its process dies. Locks on different folders are independent,
 * and a program the holder spawned does not keep the lock. is_free probes by taking and dropping a
 * lock within one expression.
 */
#include "platform/folder_lock.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include <gtest/gtest.h>

#include "support/temp_home.hpp"

extern char** environ;

namespace fickel::platform {
namespace {

namespace fs = std::filesystem;

// The lock returned here is a temporary released at the end of the statement, so probing leaves
// the folder free again.
bool is_free(const fs::path& folder) { return try_lock_folder(folder).value().has_value(); }

TEST(FolderLock, IsRefusedWhileHeldGrantedAfterReleaseAndKeptPerFolder) {
    testing::TempHome home;
    const fs::path first = home.path() / "first";
    const fs::path second = home.path() / "second";
    fs::create_directories(first);
    fs::create_directories(second);

    std::optional<FolderLock> held = try_lock_folder(first).value();
    ASSERT_TRUE(held.has_value());
    EXPECT_FALSE(is_free(first));
    EXPECT_TRUE(fs::is_regular_file(first / lock_file_name));

    std::optional<FolderLock> other = try_lock_folder(second).value();
    EXPECT_TRUE(other.has_value());
    EXPECT_FALSE(is_free(first));

    held.reset();
    EXPECT_TRUE(is_free(first));
    EXPECT_FALSE(is_free(second));
}

TEST(FolderLock, HeldByAnotherProcessUntilItDiesEvenByKill) {
    testing::TempHome home;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // value_or turns a failure into an "n" reply instead of an exception in the child.
        const std::optional<FolderLock> lock = try_lock_folder(home.path()).value_or(std::nullopt);
        (void)!::write(ready[1], lock ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char locked = 0;
    // Reading the byte blocks until the child has tried its lock.
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(locked, 'y');
    EXPECT_FALSE(is_free(home.path()));

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid ensures the killed child is gone before the probe.
    EXPECT_TRUE(is_free(home.path()));
}

TEST(FolderLock, IsNotKeptByAProgramTheHolderStarted) {
    testing::TempHome home;
    std::optional<FolderLock> held = try_lock_folder(home.path()).value();
    ASSERT_TRUE(held.has_value());
    pid_t child = 0;
    char* arguments[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
    // The spawned program outlives the release, yet the folder is free as soon as the holder lets
    // go.
    ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environ), 0);

    held.reset();
    EXPECT_TRUE(is_free(home.path()));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(FolderLock, FailsWithTheSystemsTextWhereTheFileCannotBeMade) {
    testing::TempHome home;
    EXPECT_EQ(try_lock_folder(home.path() / "missing").error(), "No such file or directory (os error 2)");
    fs::create_directory(home.path() / lock_file_name);
    EXPECT_EQ(try_lock_folder(home.path()).error(), "Is a directory (os error 21)");
}

}  // namespace
}  // namespace fickel::platform
