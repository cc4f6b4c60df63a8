/*
 * Checks the platform helpers against the real file system in a temporary home. It covers the home
 * folder lookup, error texts with their system number, and replace_file's whole-or-nothing writes,
 * kept modes and followed links. It also covers private folders and the two readers, which refuse
 * anything but regular files.
 */
#include "platform/platform.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "support/temp_home.hpp"

namespace fickel::platform {
namespace {

namespace fs = std::filesystem;

TEST(HomeDir, ComesFromHomeWhenSet) {
    testing::TempHome home;
    EXPECT_EQ(home_dir().value(), home.path());
}

// An empty HOME is treated as unset, and the passwd entry supplies a folder, so the result is
// present and not empty.
TEST(HomeDir, EmptyHomeFallsBackToPasswdEntry) {
    testing::TempHome home;
    ::setenv("HOME", "", 1);
    auto result = home_dir();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->empty());
}

TEST(FsErrorText, HasSystemMessageAndNumber) {
    EXPECT_EQ(fs_error_text(2), "No such file or directory (os error 2)");
    EXPECT_EQ(fs_error_text(std::make_error_code(std::errc::permission_denied)), "Permission denied (os error 13)");
}

TEST(ReplaceFile, WritesNewAndReplacesWholeLeavingNoTemporaryFiles) {
    testing::TempHome home;
    const fs::path target = home.path() / "doc.json";
    ASSERT_TRUE(replace_file(target, "a much longer first version").has_value());
    // A shorter second version must leave none of the first's tail, and a folder with one entry
    // shows no temporary file stayed behind.
    ASSERT_TRUE(replace_file(target, "short").has_value());
    EXPECT_EQ(read_file(target).value(), "short");
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, FailedWriteLeavesOldFileAndNoTemporaryFile) {
    testing::TempHome home;
    const fs::path target = home.path() / "doc.json";
    ASSERT_TRUE(replace_file(target, "old").has_value());

    // A file-size limit makes the write itself fail, whatever rights the test runs with.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the process.
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, to 10 bytes against the 100 written. Both the limit and the
    // handler are restored before any assertion can end the test early.
    small.rlim_cur = 10;
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto result = replace_file(target, std::string(100, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "File too large (os error 27)");
    // The failed write keeps the old content, and the single entry shows no temporary file is
    // left.
    EXPECT_EQ(read_file(target).value(), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, KeepsTheOldFilesPermissionsAndLinks) {
    testing::TempHome home;
    const fs::path target = home.path() / "config.json";
    ASSERT_TRUE(replace_file(target, "old").has_value());
    // A mode set by hand survives a later replace.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(replace_file(target, "new").has_value());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    fs::create_directory(home.path() / "real");
    const fs::path link = home.path() / "linked.toml";
    fs::create_symlink(home.path() / "real" / "config.toml", link);
    // The first write goes through a link whose target does not exist yet and creates that target;
    // the link itself stays a link.
    ASSERT_TRUE(replace_file(link, "first").has_value());
    ASSERT_TRUE(replace_file(link, "second").has_value());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file(home.path() / "real" / "config.toml").value(), "second");
}

TEST(ReplaceFile, ANewFileGetsTheModeAskedFor) {
    testing::TempHome home;
    // A fixed umask of 022 makes the default mode predictable: 0644 for a plain new file and 0600
    // for a private one. The old umask is put back afterwards.
    const mode_t umask = ::umask(022);
    ASSERT_TRUE(replace_file(home.path() / "private.json", "x", NewFileMode::Private).has_value());
    ASSERT_TRUE(replace_file(home.path() / "shared.toml", "x").has_value());
    ::umask(umask);
    const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(home.path() / "private.json"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode(home.path() / "shared.toml"),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(CreatePrivateFolder, MakesTheFolderTheOwnersAloneAndKeepsAnExistingOne) {
    testing::TempHome home;
    const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
    const fs::path folder = home.path() / "users" / "anna";
    // The missing parent is created as well, and the folder ends up with owner rights only.
    ASSERT_TRUE(create_private_folder(folder).has_value());
    EXPECT_EQ(mode(folder), fs::perms::owner_all);
    fs::permissions(folder, fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
    // An existing folder is kept as it is: the group bits added by hand survive.
    ASSERT_TRUE(create_private_folder(folder).has_value());
    EXPECT_EQ(mode(folder), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ASSERT_TRUE(replace_file(home.path() / "users" / "file", "x").has_value());
    EXPECT_EQ(create_private_folder(home.path() / "users" / "file").error(), "Not a directory (os error 20)");
}

TEST(ReplaceFile, MissingFolderAndFolderTargetFail) {
    testing::TempHome home;
    EXPECT_EQ(replace_file(home.path() / "nowhere" / "x", "x").error(), "No such file or directory (os error 2)");
    fs::create_directory(home.path() / "dir");
    EXPECT_EQ(replace_file(home.path() / "dir", "x").error(), "Is a directory (os error 21)");
}

TEST(ReadFile, ReportsMissingFileAndFolder) {
    testing::TempHome home;
    EXPECT_EQ(read_file(home.path() / "missing").error(), "No such file or directory (os error 2)");
    EXPECT_EQ(read_file(home.path()).error(), "Is a directory (os error 21)");
}

TEST(ReadFile, RefusesWhatCouldHoldItUp) {
    testing::TempHome home;
    const fs::path pipe = home.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::alarm(20);  // a read that waits on the pipe ends the test instead of holding it up
    // A fifo and a device both fail as non-regular files, before any read could block or run
    // without end.
    EXPECT_EQ(read_file(pipe).error(), "Not a regular file");
    EXPECT_EQ(read_file("/dev/zero").error(), "Not a regular file");
    // For a pipe, the small reader answers an empty result rather than an error.
    EXPECT_FALSE(read_small_regular_file(pipe, 10).value().has_value());
    ::alarm(0);
}

TEST(ReadSmallRegularFile, TakesAFileUpToTheLimitAndNoLinkToOne) {
    testing::TempHome home;
    const fs::path file = home.path() / "file";
    ASSERT_TRUE(replace_file(file, "12345").has_value());
    // The limit is inclusive: five bytes pass a limit of five, while a limit of four gives an
    // empty result.
    EXPECT_EQ(read_small_regular_file(file, 5).value(), "12345");
    EXPECT_FALSE(read_small_regular_file(file, 4).value().has_value());
    fs::create_symlink(file, home.path() / "link");
    // Links are not followed. A link and a folder both yield an empty result; only a missing file
    // is an error.
    EXPECT_FALSE(read_small_regular_file(home.path() / "link", 5).value().has_value());
    EXPECT_FALSE(read_small_regular_file(home.path(), 5).value().has_value());
    EXPECT_EQ(read_small_regular_file(home.path() / "missing", 5).error(), "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace fickel::platform
