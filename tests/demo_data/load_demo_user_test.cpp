/*
 * Checks that loading the demo user writes the two generated documents into the profile "demo".
 * The files must match the golden text for a fixed day and be readable by their owner alone. The
 * command answer is checked, as are repeated calls on one day. Existing data of an unprotected
 * profile is replaced while config.json stays as it is. Failures stop the load and leave the files
 * that were not written untouched. The fixture's ProfileTest helpers give the profile paths and
 * read, write and list files.
 */
#include "demo_data/demo_data.hpp"

#include <cerrno>
#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/recording_responder.hpp"
#include "demo_data/golden.hpp"
#include "platform/platform.hpp"
#include "profiles/profile_test.hpp"
#include "profiles/profiles.hpp"

namespace fickel::demo_data {
namespace {

namespace fs = std::filesystem;
namespace chr = std::chrono;

// A fixed day, so the written files can be compared with the golden files of that date.
const auto kTenthOfJanuary = chr::year(2025) / chr::January / chr::day(10);

class LoadDemoUser : public testing::ProfileTest {
protected:
    fs::path demo() const { return profile("demo"); }
    std::string demo_file(const std::string& name) const {
        // An absent file reads as "<missing>", so it fails the comparison instead of aborting the
        // test.
        return platform::read_file(demo() / name).value_or("<missing>");
    }

    const std::string m_balances = testing::demo_golden("balances-2025-01-10.json");
    const std::string m_transactions = testing::demo_golden("transactions-2025-01-10.json");
};

TEST_F(LoadDemoUser, WritesBothDocumentsAsBareContentInTheirWrittenForm) {
    ASSERT_TRUE(load_demo_user_on(kTenthOfJanuary).has_value());
    EXPECT_EQ(demo_file("balances.json"), m_balances);
    EXPECT_EQ(demo_file("transactions.json"), m_transactions);
    EXPECT_EQ(entries(demo()), (std::set<std::string>{"balances.json", "transactions.json"}))
        << "no config.json and no temporary files";
}

TEST_F(LoadDemoUser, CreatesTheProfileForItsUserAlone) {
    // Only the permission bits count: the folder must be 0700 (owner_all) and each file 0600.
    const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
    ASSERT_TRUE(load_demo_user_on(kTenthOfJanuary).has_value());
    EXPECT_EQ(mode(demo()), fs::perms::owner_all);
    for (const char* file : {"balances.json", "transactions.json"}) {
        EXPECT_EQ(mode(demo() / file), fs::perms::owner_read | fs::perms::owner_write) << file;
    }
}

// The command ignores its arguments and answers JSON null. load_demo_user without a day uses
// today, so two calls in a row must give the same bytes.
TEST_F(LoadDemoUser, CommandAnswersNullAndTwoCallsOnOneDayWriteTheSameBytes) {
    EXPECT_EQ(testing::call("load_demo_user", "{\"ignored\": 1}"), "null");
    const std::string balances = demo_file("balances.json");
    const std::string transactions = demo_file("transactions.json");
    EXPECT_TRUE(balances.starts_with("{\n  \"accounts\": [\n"));
    EXPECT_TRUE(transactions.starts_with("{\n  \"categories\": [\n"));
    ASSERT_TRUE(load_demo_user().has_value());
    EXPECT_EQ(demo_file("balances.json"), balances);
    EXPECT_EQ(demo_file("transactions.json"), transactions);

    // The window ends in the current local month.
    const std::time_t now = std::time(nullptr);
    char month_text[16];
    // The newest snapshot, at index 0, is the 5th of the current month in local time.
    std::strftime(month_text, sizeof month_text, "%Y-%m-05", std::localtime(&now));
    EXPECT_EQ(Json::parse(balances).at("snapshots").at(0).at("date"), month_text);
}

TEST_F(LoadDemoUser, ReplacesAnUnprotectedProfilesDataButNotItsSettings) {
    const std::string settings = "{\n  \"password_hash\": null,\n  \"encrypted\": false\n}";
    write(demo() / "config.json", settings);
    write(demo() / "balances.json", "{\"version\":1,\"data\":{\"accounts\":[],\"balances\":[],\"snapshots\":[]}}");
    // A file far longer than the generated one must not leave its tail behind after the write.
    write(demo() / "transactions.json", "own data, longer than the generated document: " + std::string(400000, 'x'));
    // The inode shows that config.json is not rewritten or replaced, not merely that its text ends
    // up the same.
    const ino_t settings_inode = inode(demo() / "config.json");

    ASSERT_TRUE(load_demo_user_on(kTenthOfJanuary).has_value());
    EXPECT_EQ(demo_file("config.json"), settings);
    EXPECT_EQ(inode(demo() / "config.json"), settings_inode);
    EXPECT_EQ(demo_file("balances.json"), m_balances);
    EXPECT_EQ(demo_file("transactions.json"), m_transactions);
}

struct FailureCase {
    const char* what;
    std::string settings;         // config.json, when not empty
    std::string folder_in_place;  // a document replaced by a folder, when not empty
    std::string error;            // empty: the settings reader's own message, unchanged
    bool balances_written;
};

// Balances are written before transactions, so a folder in place of transactions.json still leaves
// the new balances written, while a folder in place of balances.json stops the load before
// transactions. A protected profile and unreadable settings stop it before any write.
TEST_F(LoadDemoUser, FailuresStopAndLeaveWhatIsNotWrittenAsItWas) {
    const FailureCase cases[] = {
        {"a protected profile",
         "{\n  \"password_hash\": \"$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA\",\n  \"encrypted\": true\n}", "",
         "Cannot load the demo data: the profile demo is protected by a password", false},
        {"unreadable settings", "{\"password_hash\": null}", "", "", false},
        {"balances.json is a folder", "", "balances.json", "Failed to write balances: Is a directory (os error 21)",
         false},
        {"transactions.json is a folder", "", "transactions.json",
         "Failed to write transactions: Is a directory (os error 21)", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh profile holding the old texts.
        fs::remove_all(demo());
        write(demo() / "balances.json", "old balances");
        write(demo() / "transactions.json", "old transactions");
        if (!c.settings.empty()) write(demo() / "config.json", c.settings);
        if (!c.folder_in_place.empty()) {
            fs::remove(demo() / c.folder_in_place);
            fs::create_directory(demo() / c.folder_in_place);
        }
        // For unreadable settings the expected text is the settings reader's own message for the
        // same file, taken before the load.
        const std::string expected = c.error.empty() ? profiles::load_user_config("demo").error() : c.error;

        const auto result = load_demo_user_on(kTenthOfJanuary);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), expected);
        // The path that is now a folder cannot be read as a document, so it is skipped.
        if (c.folder_in_place != "balances.json") {
            EXPECT_EQ(demo_file("balances.json"), c.balances_written ? m_balances : "old balances");
        }
        if (c.folder_in_place != "transactions.json") {
            EXPECT_EQ(demo_file("transactions.json"), "old transactions");
        }
        if (!c.settings.empty()) {
            EXPECT_EQ(demo_file("config.json"), c.settings);
        }
    }
}

// A file where the folder of the profiles belongs gives ENOTDIR's text, and the file stays as it
// was.
TEST_F(LoadDemoUser, ReportsWhyTheProfileFolderCannotBeMade) {
    write(users(), "a file where the folder of the profiles belongs");
    const auto result = load_demo_user_on(kTenthOfJanuary);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), platform::fs_error_text(ENOTDIR));
    EXPECT_EQ(read(users()), "a file where the folder of the profiles belongs");
}

}  // namespace
}  // namespace fickel::demo_data
