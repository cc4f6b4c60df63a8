/*
 * Tests the page commands for configuration through call(), which invokes a handler with JSON
 * arguments and renders its answer. get_ui_config, set_show_transactions and reset_app_config read
 * or rewrite ~/.fickel/config.toml each time. get_app_config and get_data_directory answer from
 * the cell, so those run in a child after init_config. Failures reach the page as "rejected: "
 * followed by the unchanged error text of the config functions.
 */
#include <gtest/gtest.h>

#include "app/recording_responder.hpp"
#include "config/config.hpp"
#include "platform/platform.hpp"
#include "support/child_process.hpp"
#include "support/temp_home.hpp"

namespace fickel::config {
namespace {

namespace fs = std::filesystem;
using testing::call;

class ConfigCommands : public ::testing::Test {
protected:
    fs::path file() const { return home.path() / ".fickel" / "config.toml"; }
    void write(const std::string& content) {
        fs::create_directories(file().parent_path());
        ASSERT_TRUE(platform::replace_file(file(), content).has_value());
    }
    std::string content() const { return platform::read_file(file()).value_or("<unreadable>"); }
    // A path as a JSON string with its quotes, the form in which a command answers it.
    std::string json_text(const fs::path& path) const { return Json(path.string()).dump(); }

    testing::TempHome home;
};

TEST_F(ConfigCommands, GetUiConfigWritesTheDefaultsWhenThereIsNoFile) {
    // With no file, the command writes the defaults and answers from them.
    EXPECT_EQ(call("get_ui_config"), R"({"show_transactions":false})");
    EXPECT_EQ(content(), config_to_toml(AppConfig{}));
}

TEST_F(ConfigCommands, SetShowTransactionsRewritesTheFileInTheStandardLayout) {
    // The hand-written file has comments, an unknown key, an extra table and no [ui] table, and it
    // still loads. Setting the flag rewrites the file in the standard layout with 900 × 600, drops
    // everything unknown, and ignores the extra "more" argument.
    write(
        "# hand-written\n[window]\ndefault_height = 600\ndefault_width = 900 # px\n"
        "[paths]\ndata_directory = 'D:\\Fickel'\nunknown = true\n[extra]\nx = 1\n");
    EXPECT_EQ(call("set_show_transactions", R"({"enabled": true, "more": 1})"), "null");
    EXPECT_EQ(content(), config_to_toml(AppConfig{{"D:\\Fickel"}, {900, 600}, {true}}));
    EXPECT_EQ(call("get_ui_config"), R"({"show_transactions":true})");
    EXPECT_EQ(call("set_show_transactions", R"({"enabled": false})"), "null");
    EXPECT_EQ(call("get_ui_config"), R"({"show_transactions":false})");
}

TEST_F(ConfigCommands, UnparsableFileIsLeftAloneUntilReset) {
    write("[ui]\nshow_transactions = yes\n");
    for (const char* name : {"get_ui_config", "set_show_transactions"}) {
        const std::string answer = call(name, R"({"enabled": true})");
        // Only the start of the parse error, up to its line number, is fixed here.
        EXPECT_TRUE(answer.starts_with("rejected: Failed to parse config file: TOML parse error at line 2, column "))
            << answer;
    }
    // Neither command overwrites a file it cannot parse.
    EXPECT_EQ(content(), "[ui]\nshow_transactions = yes\n");
    // Reset writes the defaults without reading the broken file, after which the other commands
    // work again.
    EXPECT_EQ(call("reset_app_config"), "null");
    EXPECT_EQ(content(), config_to_toml(AppConfig{}));
    EXPECT_EQ(call("set_show_transactions", R"({"enabled": true})"), "null");
    EXPECT_EQ(call("get_ui_config"), R"({"show_transactions":true})");
}

// With .fickel a regular file, each file command fails on the write and passes the same error text
// on.
TEST_F(ConfigCommands, FileErrorsReachThePageUnchanged) {
    ASSERT_TRUE(platform::replace_file(home.path() / ".fickel", "").has_value());
    const std::string write_error = "rejected: Failed to write config file: Not a directory (os error 20)";
    EXPECT_EQ(call("get_ui_config"), write_error);
    EXPECT_EQ(call("set_show_transactions", R"({"enabled": true})"), write_error);
    EXPECT_EQ(call("reset_app_config"), write_error);
}

// Answering the path creates .fickel but not the file.
TEST_F(ConfigCommands, GetAppConfigPathCreatesOnlyTheFolder) {
    EXPECT_EQ(call("get_app_config_path"), json_text(file()));
    EXPECT_TRUE(fs::is_directory(file().parent_path()));
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(ConfigCommands, PathsThatAreNotUnicodeCannotBeAnswered) {
    // The byte 0xff is not valid UTF-8, so a path under this home cannot be turned into text for
    // the answer.
    const fs::path odd_home = home.path() / "h\xff";
    fs::create_directories(odd_home);
    ::setenv("HOME", odd_home.c_str(), 1);
    EXPECT_EQ(call("get_app_config_path"), "rejected: Could not convert path to string");
    // The data directory defaults to the odd home plus .fickel, so the cell command fails in the
    // same way.
    const std::string answer = testing::run_in_child([] {
        init_config().value();
        return call("get_data_directory");
    });
    EXPECT_EQ(answer, "rejected: Could not convert path to string");
}

// The cell holds the values read at start-up; commands that rewrite the file leave it.
TEST_F(ConfigCommands, CellCommandsAnswerTheStartUpValues) {
    // A data directory of "~" expands to the home folder itself.
    write("[paths]\ndata_directory = \"~\"\n[window]\ndefault_width = 640\ndefault_height = 480\n");
    const std::string answers = testing::run_in_child([] {
        init_config().value();
        std::string seen = call("get_app_config") + "|" + call("get_data_directory");
        call("set_show_transactions", R"({"enabled": true})");
        call("reset_app_config");
        return seen + "|" + call("get_app_config") + "|" + call("get_data_directory") + "|" + call("get_ui_config");
    });
    const std::string start_up =
        R"({"paths":{"data_directory":"~"},"window":{"default_width":640,"default_height":480},"ui":{"show_transactions":false}})"
        "|" +
        json_text(home.path());
    // The cell answers the same before and after the file is rewritten, while get_ui_config reads
    // the reset file and sees false.
    EXPECT_EQ(answers, start_up + "|" + start_up + R"(|{"show_transactions":false})");
}

// "~/.fickel" expands to home/.fickel with no trailing separator, and the window defaults are 1400
// × 800.
TEST_F(ConfigCommands, DefaultDataDirectoryIsDotFickelWithoutTrailingSeparator) {
    const std::string answers = testing::run_in_child([] {
        init_config().value();
        return call("get_data_directory") + "|" + call("get_app_config");
    });
    EXPECT_EQ(answers,
              json_text(home.path() / ".fickel") + "|" +
                  R"({"paths":{"data_directory":"~/.fickel"},"window":{"default_width":1400,"default_height":800},)"
                  R"("ui":{"show_transactions":false}})");
}

TEST(ConfigCommandsNoHome, AnswerCannotDetermineHomeDirectory) {
    // drop_home_folder needs root, so the test is skipped without it.
    if (!testing::can_drop_home_folder()) GTEST_SKIP() << "needs root to run as a user without passwd entry";
    testing::TempHome home;
    const std::string answers = testing::run_in_child([] {
        // init_config runs before the home is dropped, so the cell is filled and get_app_config
        // still answers. The five other commands each need the home and are rejected.
        init_config().value();
        testing::drop_home_folder();
        std::string seen;
        for (const char* name : {"get_ui_config", "set_show_transactions", "reset_app_config", "get_app_config_path",
                                 "get_data_directory"}) {
            seen += call(name, R"({"enabled": true})") + "|";
        }
        return seen + call("get_app_config");
    });
    const std::string no_home = "rejected: Cannot determine home directory|";
    EXPECT_EQ(answers,
              no_home + no_home + no_home + no_home + no_home +
                  R"({"paths":{"data_directory":"~/.fickel"},"window":{"default_width":1400,"default_height":800},)"
                  R"("ui":{"show_transactions":false}})");
}

}  // namespace
}  // namespace fickel::config
