/*
 * Tests the profile folder commands on a fresh HOME through ProfileTest: path checks, listing,
 * deleting, renaming, the has_password query, and loading and saving config.json. Each test checks
 * the returned value or error text and the log events. It also checks that queries and refused
 * commands create, move or rewrite nothing in the data directory.
 */
#include <unistd.h>

#include "profile_test.hpp"
#include "profiles/profiles.hpp"

namespace fickel::profiles {
namespace {

namespace fs = std::filesystem;

using ProfilesTest = testing::ProfileTest;

// A fixed hash string, used only as stored data that is written and read back. No test here
// verifies a password against it.
const std::string hash =
    "$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$ckg+rF93kKmOs27xCVC4dwGjRbW6yQ+j5DCyv8A23Y8";

// user_dir only computes a path: it accepts spaces and non-ASCII names, refuses "..", and creates
// no folder.
TEST_F(ProfilesTest, UserDirAppliesTheRulesAndCreatesNothing) {
    EXPECT_EQ(user_dir("anna").value(), users() / "anna");
    EXPECT_EQ(user_dir("Åsa Berg").value(), users() / "Åsa Berg");
    EXPECT_EQ(user_dir("../x").error(), "Username cannot contain '..'");
    EXPECT_FALSE(fs::exists(data_dir()));
}

// On a fresh HOME, listing creates users/ and answers an empty list.
TEST_F(ProfilesTest, ListUsersCreatesTheFolderAndStartsEmpty) {
    EXPECT_EQ(list_users().value(), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_directory(users()));
}

// A plain file and a dangling link are dropped, and so is the entry named by bytes that are not
// valid UTF-8. A link to a folder is kept. Byte order puts "Zed" before every lowercase name and
// the multibyte "Åsa" last. "b.c" is listed even though commands refuse it.
TEST_F(ProfilesTest, ListUsersKeepsDirectoriesWithUnicodeNamesSortedByBytes) {
    for (const char* name : {"anna", "Zed", "zeta", "Åsa", "a", "ab", "b.c", "\xFF\xFE"})
        fs::create_directories(profile(name));
    write(profile("file.txt"), "not a profile");
    fs::create_directory_symlink(profile("anna"), profile("link"));
    fs::create_directory_symlink(profile("gone"), profile("dangling"));
    EXPECT_EQ(list_users().value(), (std::vector<std::string>{"Zed", "a", "ab", "anna", "b.c", "link", "zeta", "Åsa"}));
}

// A file in place of users/ makes the OS error text pass through unchanged.
TEST_F(ProfilesTest, ListUsersAnswersTheFileSystemError) {
    write(users(), "a file where the folder belongs");
    EXPECT_EQ(list_users().error(), "Not a directory (os error 20)");
}

// A name that appears in the listing can still break the rules. Each command refuses it, and
// nothing is moved.
TEST_F(ProfilesTest, CommandsRefuseAListedNameThatBreaksTheRules) {
    make_profile("b.c");
    EXPECT_EQ(delete_user("b.c").error(), "Username cannot contain '.'");
    EXPECT_EQ(has_password("b.c").error(), "Username cannot contain '.'");
    EXPECT_EQ(rename_user("b.c", "bc").error(), "Username cannot contain '.'");
    EXPECT_TRUE(fs::is_directory(profile("b.c")));
    EXPECT_FALSE(fs::exists(profile("bc")));
}

// Removal is recursive, subfolders included, and leaves other profiles alone.
TEST_F(ProfilesTest, DeleteUserRemovesTheWholeDirectory) {
    write(profile("anna") / "balances.json", "{}");
    write(profile("anna") / "sub" / "deep.txt", "x");
    make_profile("berit");
    EXPECT_EQ(logged([] { EXPECT_TRUE(delete_user("anna").has_value()); }),
              std::vector<std::string>{"INFO fickel_lib: User deleted: anna"});
    EXPECT_EQ(entries(users()), std::set<std::string>{"berit"});
}

// Deleting a missing profile counts as success, logs nothing and creates no data directory.
TEST_F(ProfilesTest, DeleteUserOfAMissingProfileSucceedsAndCreatesNothing) {
    EXPECT_TRUE(logged([] { EXPECT_TRUE(delete_user("ingen").has_value()); }).empty());
    EXPECT_FALSE(fs::exists(data_dir()));
}

// A file where a profile folder belongs is reported with the OS error and left in place, with no
// log event.
TEST_F(ProfilesTest, DeleteUserRemovesOnlyADirectory) {
    write(users() / "anna", "not a profile");
    EXPECT_TRUE(logged([] { EXPECT_EQ(delete_user("anna").error(), "Not a directory (os error 20)"); }).empty());
    EXPECT_EQ(read(users() / "anna"), "not a profile");
}

TEST_F(ProfilesTest, RenameUserMovesTheDirectoryWithItsFiles) {
    write(profile("anna") / "config.json", user_config_to_json({hash, true}));
    write(profile("anna") / "balances.json", "stored text");
    EXPECT_EQ(logged([] { EXPECT_TRUE(rename_user("anna", "Anna B").has_value()); }),
              std::vector<std::string>{"INFO fickel_lib: User renamed: anna -> Anna B"});
    EXPECT_EQ(entries(users()), std::set<std::string>{"Anna B"});
    EXPECT_EQ(read(profile("Anna B") / "balances.json"), "stored text");
    EXPECT_EQ(load_user_config("Anna B").value(), (UserConfig{hash, true}));
}

// The order of checks: the new name's rules first, then whether the new name exists (even when the
// old one is missing), then whether the old name exists. So "anna" -> "anna" fails as already
// existing. No case logs anything or changes the folder.
TEST_F(ProfilesTest, RenameUserChecksInTheGivenOrder) {
    make_profile("anna");
    make_profile("berit");
    write(profile("fil"), "a file");
    struct Case {
        std::string old_name, new_name, error;
    };
    const Case cases[] = {
        {"anna", "berit", "Användaren 'berit' finns redan"},   {"anna", "anna", "Användaren 'anna' finns redan"},
        {"saknas", "berit", "Användaren 'berit' finns redan"},  // exists is checked before missing
        {"anna", "fil", "Användaren 'fil' finns redan"},       {"saknas", "ny", "Användaren 'saknas' hittades inte"},
        {"a..b", "c.d", "Username cannot contain '.'"},  // the new name is checked first
        {"a..b", "ny", "Username cannot contain '..'"},        {"anna", " ", "Username cannot be empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.old_name + " -> " + c.new_name);
        Result<void> renamed;
        EXPECT_TRUE(logged([&] { renamed = rename_user(c.old_name, c.new_name); }).empty());
        ASSERT_FALSE(renamed.has_value());
        EXPECT_EQ(renamed.error(), c.error);
    }
    EXPECT_EQ(entries(users()), (std::set<std::string>{"anna", "berit", "fil"}));
}

// The answer follows whether password_hash is a string, even an empty one with encrypted false. A
// null or absent hash, or no file at all, answers false.
TEST_F(ProfilesTest, HasPasswordReadsConfigJson) {
    struct Case {
        std::string config;  // empty: no file
        bool answer;
    };
    const Case cases[] = {
        {"", false},
        {user_config_to_json({}), false},
        {user_config_to_json({hash, true}), true},
        {R"({"password_hash": "", "encrypted": false})", true},
        {R"({"encrypted": false})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        fs::remove_all(profile("anna"));
        make_profile("anna");
        if (!c.config.empty()) write(profile("anna") / "config.json", c.config);
        EXPECT_EQ(has_password("anna").value(), c.answer);
    }
}

TEST_F(ProfilesTest, HasPasswordOfAMissingProfileCreatesNothing) {
    EXPECT_FALSE(has_password("ingen").value());
    EXPECT_FALSE(fs::exists(data_dir()));
}

// Parse errors come back as text and the file is not rewritten. A folder named config.json gives
// the OS error instead.
TEST_F(ProfilesTest, UnreadableConfigJsonAnswersItsError) {
    struct Case {
        std::string content;
        std::string error;
    };
    const Case cases[] = {
        {R"({"password_hash": null})", "missing field `encrypted` at line 1 column 23"},
        {"{\"encrypted\": false, \"x\": \"\xFF\"}", "stream did not contain valid UTF-8"},
    };
    for (const auto& c : cases) {
        write(profile("anna") / "config.json", c.content);
        EXPECT_EQ(has_password("anna").error(), c.error);
        EXPECT_EQ(read(profile("anna") / "config.json"), c.content);
    }
    fs::remove(profile("anna") / "config.json");
    fs::create_directory(profile("anna") / "config.json");
    EXPECT_EQ(load_user_config("anna").error(), "Is a directory (os error 21)");
}

// The save needs the profile folder to exist already. It writes indented JSON with a null hash for
// the default config and leaves no staged file next to it.
TEST_F(ProfilesTest, SaveUserConfigWritesTheFileWholeButNeedsTheDirectory) {
    EXPECT_EQ(save_user_config("anna", {hash, true}).error(), "No such file or directory (os error 2)");
    make_profile("anna");
    ASSERT_TRUE(save_user_config("anna", {hash, true}).has_value());
    ASSERT_TRUE(save_user_config("anna", {}).has_value());
    EXPECT_EQ(read(profile("anna") / "config.json"), "{\n  \"password_hash\": null,\n  \"encrypted\": false\n}");
    EXPECT_EQ(entries(profile("anna")), std::set<std::string>{"config.json"});
}

}  // namespace
}  // namespace fickel::profiles
