/*
 * Tests the config file functions directly. config_file_path answers HOME/.fickel/config.toml and
 * creates only the folder. The first load writes the defaults, and a save rewrites the file in the
 * standard layout, dropping comments and unknown keys. A load that fails leaves the file as it was
 * and reports an error with a fixed prefix. expand_home_path expands only a lone "~" or a leading
 * "~/"; without a home, everything except an untouched path fails.
 */
#include <gtest/gtest.h>

#include "config/config.hpp"
#include "platform/platform.hpp"
#include "support/case_name.hpp"
#include "support/child_process.hpp"
#include "support/temp_home.hpp"

namespace fickel::config {
namespace {

namespace fs = std::filesystem;

class ConfigFile : public ::testing::Test {
protected:
    fs::path folder() const { return home.path() / ".fickel"; }
    fs::path file() const { return folder() / "config.toml"; }
    void write(const std::string& content) {
        fs::create_directories(folder());
        ASSERT_TRUE(platform::replace_file(file(), content).has_value());
    }
    std::string content() const { return platform::read_file(file()).value_or("<unreadable>"); }

    testing::TempHome home;
};

TEST_F(ConfigFile, PathIsInDotFickelOfHomeAndCreatesOnlyTheFolder) {
    EXPECT_EQ(config_file_path().value(), file());
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(ConfigFile, FirstLoadWritesTheDefaultFile) {
    EXPECT_EQ(load_config().value(), AppConfig{});
    EXPECT_EQ(content(), config_to_toml(AppConfig{}));
    // Exactly one entry is left in the folder after the first load: the config file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

TEST_F(ConfigFile, SaveThenLoadGivesTheRecord) {
    const AppConfig config{{"C:\\Data\\Fickel"}, {1024, 768}, {true}};
    ASSERT_TRUE(save_config(config).has_value());
    EXPECT_EQ(load_config().value(), config);
    // A path with backslashes is written as a single-quoted TOML literal string, so the
    // backslashes stay as they are.
    EXPECT_NE(content().find("data_directory = 'C:\\Data\\Fickel'\n"), std::string::npos);
}

TEST_F(ConfigFile, UnknownKeysAndCommentsVanishOnTheNextSave) {
    write(
        "# mine\n[paths]\ndata_directory = \"/d\"\nextra = 1\n[window]\ndefault_width = 1\ndefault_height = 2\n[x]\ny = 3\n");
    auto config = load_config();
    ASSERT_TRUE(config.has_value()) << config.error();
    ASSERT_TRUE(save_config(*config).has_value());
    EXPECT_EQ(content(), config_to_toml(AppConfig{{"/d"}, {1, 2}, {false}}));
}

struct LoadFailure {
    std::string name;
    std::string content;
    std::string error;
    // Only the case name is printed, which keeps gtest's output short.
    friend void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }
};

class ConfigLoadFailure : public ConfigFile, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(ConfigLoadFailure, AnswersTheErrorAndLeavesTheFile) {
    write(GetParam().content);
    auto config = load_config();
    ASSERT_FALSE(config.has_value());
    EXPECT_EQ(config.error(), GetParam().error);
    EXPECT_EQ(content(), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigLoadFailure,
    ::testing::Values(
        LoadFailure{"Empty", "",
                    "Failed to parse config file: TOML parse error at line 1, column 1: missing field `paths`"},
        LoadFailure{"NotUtf8", "[paths]\ndata_directory = \"\xff\"\n",
                    "Failed to read config file: stream did not contain valid UTF-8"},
        LoadFailure{
            "EmptyUi", "[paths]\ndata_directory = \"/d\"\n[window]\ndefault_width = 1\ndefault_height = 2\n[ui]\n",
            "Failed to parse config file: TOML parse error at line 6, column 1: missing field `show_transactions`"}),
    testing::case_name);

TEST_F(ConfigFile, FolderNamedConfigTomlCannotBeRead) {
    // A folder at the file's path makes the read fail with EISDIR.
    fs::create_directories(file());
    EXPECT_EQ(load_config().error(), "Failed to read config file: Is a directory (os error 21)");
}

// With .fickel a regular file, the path is still answered, but load and save both fail writing,
// and the file keeps its bytes.
TEST_F(ConfigFile, DotFickelAsAFileFailsTheWriteOfTheDefaults) {
    ASSERT_TRUE(platform::replace_file(folder(), "not a folder").has_value());
    EXPECT_EQ(config_file_path().value(), file());
    EXPECT_EQ(load_config().error(), "Failed to write config file: Not a directory (os error 20)");
    EXPECT_EQ(save_config(AppConfig{}).error(), "Failed to write config file: Not a directory (os error 20)");
    EXPECT_EQ(platform::read_file(folder()).value(), "not a folder");
}

TEST_F(ConfigFile, DotFickelThatCannotBeCreated) {
    const fs::path blocked = home.path() / "blocked";
    ASSERT_TRUE(platform::replace_file(blocked, "").has_value());
    ::setenv("HOME", (blocked / "home").c_str(), 1);
    EXPECT_EQ(config_file_path().error(), "Failed to create .fickel directory: Not a directory (os error 20)");
    EXPECT_EQ(load_config().error(), "Failed to create .fickel directory: Not a directory (os error 20)");
}

// After drop_home_folder, every operation that needs the home fails. "/abs" needs no home and is
// answered, and no .fickel is left under the temporary home.
TEST(ConfigNoHome, EveryFileOperationAnswersCannotDetermineHomeDirectory) {
    if (!testing::can_drop_home_folder()) GTEST_SKIP() << "needs root to run as a user without passwd entry";
    testing::TempHome home;
    const std::string answers = testing::run_in_child([] {
        testing::drop_home_folder();
        return config_file_path().error() + "|" + load_config().error() + "|" + save_config(AppConfig{}).error() + "|" +
               expand_home_path("~").error() + "|" + expand_home_path("~/x").error() + "|" +
               expand_home_path("/abs").value().string();
    });
    EXPECT_EQ(answers,
              "Cannot determine home directory|Cannot determine home directory|Cannot determine home directory|"
              "Cannot determine home directory|Cannot determine home directory|/abs");
    EXPECT_FALSE(fs::exists(home.path() / ".fickel"));
}

struct Expansion {
    std::string name;
    std::string text;
    // "$HOME" stands in for the home folder and is swapped for it by the test.
    std::string expected;  // "$HOME" stands for the home folder
    friend void PrintTo(const Expansion& c, std::ostream* os) { *os << c.text; }
};

class ExpandHomePath : public ::testing::TestWithParam<Expansion> {};

TEST_P(ExpandHomePath, FollowsTheFirstMatchingRule) {
    testing::TempHome home;
    std::string expected = GetParam().expected;
    // The five characters of "$HOME" are replaced. For example, "$HOME/.fickel" becomes the home
    // path followed by "/.fickel".
    if (expected.starts_with("$HOME")) expected = home.path().string() + expected.substr(5);
    EXPECT_EQ(expand_home_path(GetParam().text).value().string(), expected);
}

// Only a lone "~" or a leading "~/" expands. In "~//srv/x" the rest after "~/" is the absolute
// "/srv/x", which is answered alone. "~ada", "~\\" and a tilde later in the path stay as written,
// and empty or relative text passes through.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpandHomePath,
    ::testing::Values(Expansion{"HiddenFolder", "~/.fickel", "$HOME/.fickel"},
                      Expansion{"NestedPath", "~/a/b", "$HOME/a/b"}, Expansion{"LoneTilde", "~", "$HOME"},
                      Expansion{"TildeSlash", "~/", "$HOME/"}, Expansion{"TildeThenAbsolutePath", "~//srv/x", "/srv/x"},
                      Expansion{"TildeWithAUserName", "~ada/x", "~ada/x"}, Expansion{"TildeBackslash", "~\\x", "~\\x"},
                      Expansion{"Empty", "", ""}, Expansion{"Relative", "rel/x", "rel/x"},
                      Expansion{"TildeInsideAPath", "/abs/~/x", "/abs/~/x"}),
    testing::case_name);

// A trailing slash on HOME still expands "~/x" to a path equal to home/x.
TEST(ExpandHomePathHome, KeepsASeparatorAtTheEndOfHome) {
    testing::TempHome home;
    ::setenv("HOME", (home.path().string() + "/").c_str(), 1);
    EXPECT_EQ(expand_home_path("~/x").value(), home.path() / "x");
}

}  // namespace
}  // namespace fickel::config
