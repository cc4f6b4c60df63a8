/*
 * Tests the process-wide config cell. init_config loads the file once; later calls report "Config
 * already initialized" and the first record stays at the same address. A failed load still fills
 * the cell with defaults, and reads before any init stop the program. Each case runs in a child
 * process because the cell can be set only once per process.
 */
#include <gtest/gtest.h>

#include "config/config.hpp"
#include "platform/platform.hpp"
#include "support/child_process.hpp"
#include "support/temp_home.hpp"

namespace fickel::config {
namespace {

namespace fs = std::filesystem;

// Turns a result into "ok" or its error text, so several outcomes can be joined into one compared
// string.
std::string outcome(const Result<void>& result) { return result ? "ok" : result.error(); }

TEST(ConfigCell, InitStoresTheLoadedRecordOnce) {
    testing::TempHome home;
    fs::create_directories(home.path() / ".fickel");
    // The saved record differs from the defaults, so the test can tell which one the cell holds.
    ASSERT_TRUE(save_config(AppConfig{{"~/elsewhere"}, {10, 20}, {true}}).has_value());
    const std::string answers = testing::run_in_child([&] {
        const std::string first = outcome(init_config());
        const AppConfig* before = &get_config();
        // Saving after init changes the file but not the cell, so the second init fails and the
        // values stay at "~/elsewhere" and width 10.
        save_config(AppConfig{}).value();
        const std::string second = outcome(init_config());
        return first + "|" + second + "|" + get_config().paths.data_directory + "|" +
               std::to_string(get_config().window.default_width) + "|" + (before == &get_config() ? "same" : "moved") +
               "|" + data_dir().value().string();
    });
    EXPECT_EQ(answers, "ok|Config already initialized|~/elsewhere|10|same|" + (home.path() / "elsewhere").string());
}

// The first init fails on the parse error and leaves the file unchanged, and the second fails the
// same way. Once the file is valid, the third reports the cell already set and still answers
// "~/.fickel", not "/other". So the first failed init put the defaults into the cell.
TEST(ConfigCell, FailedLoadLeavesTheDefaultsInTheCellAndTheFileAsItWas) {
    testing::TempHome home;
    const fs::path file = home.path() / ".fickel" / "config.toml";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(platform::replace_file(file, "broken = [").has_value());
    const std::string answers = testing::run_in_child([&] {
        const std::string first = outcome(init_config());
        const std::string file_after = platform::read_file(file).value();
        const std::string again = outcome(init_config());
        save_config(AppConfig{{"/other"}, {1, 1}, {true}}).value();
        return first + "|" + file_after + "|" + again.substr(0, 29) + "|" + outcome(init_config()) + "|" +
               get_config().paths.data_directory;
    });
    EXPECT_EQ(
        answers,
        "Failed to parse config file: TOML parse error at line 1, column 11: Error while parsing array: encountered "
        "end-of-file|broken = [|Failed to parse config file: |Config already initialized|~/.fickel");
}

// With .fickel a regular file, writing the default file fails with ENOTDIR, yet the cell still
// holds the defaults.
TEST(ConfigCell, DotFickelAsAFileStartsOnTheDefaults) {
    testing::TempHome home;
    ASSERT_TRUE(platform::replace_file(home.path() / ".fickel", "").has_value());
    const std::string answers = testing::run_in_child([] {
        const std::string first = outcome(init_config());
        return first + "|" + (get_config() == AppConfig{} ? "defaults" : "other");
    });
    EXPECT_EQ(answers, "Failed to write config file: Not a directory (os error 20)|defaults");
}

TEST(ConfigCellDeathTest, ReadingBeforeInitStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each death statement runs in a fresh child, where the cell is unset. The anchored pattern
    // requires the message to be the whole of standard error.
    EXPECT_DEATH(get_config(), "^Config not initialized - call init_config\\(\\) first\n$");
    EXPECT_DEATH(data_dir().value(), "Config not initialized - call init_config\\(\\) first");
}

}  // namespace
}  // namespace fickel::config
