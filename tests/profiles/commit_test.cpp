#include "documents/documents.hpp"
#include "profile_test.hpp"
#include "profiles/passwords.hpp"
#include "profiles/profiles.hpp"

namespace fickel::profiles {
namespace {

namespace fs = std::filesystem;

using CommitTest = testing::ProfileTest;

const std::string header = "fickel profile commit 1\n";

// The entry points that settle a profile before their own work.
const std::vector<std::pair<const char*, std::function<void()>>> settling_commands = {
    {"list_users", [] { (void)list_users(); }},
    {"has_password", [] { (void)has_password("anna"); }},
    {"verify_user_password", [] { (void)verify_user_password("anna", "x"); }},
    {"read_finance_data", [] { (void)documents::read_finance_data("anna", std::nullopt); }},
    {"write_transaction_data", [] { (void)documents::write_transaction_data("anna", "{}", std::nullopt); }},
    {"change_user_password", [] { (void)change_user_password("anna", "a", "b"); }},
};

TEST_F(CommitTest, EveryCommandFinishesADecidedChangeFirst) {
    for (const auto& [command, run] : settling_commands) {
        SCOPED_TRACE(command);
        fs::remove_all(profile("anna"));
        write(profile("anna") / "balances.json", "old");
        write(profile("anna") / ".balances.json.tmp-17", "new");
        write(profile("anna") / ".transactions.json.tmp-18", "new transactions");
        write(profile("anna") / ".commit",
              header + "balances.json .balances.json.tmp-17\n" + "transactions.json .transactions.json.tmp-18\n");
        run();
        EXPECT_EQ(read(profile("anna") / "balances.json"), "new");
        EXPECT_FALSE(fs::exists(profile("anna") / ".commit"));
        EXPECT_FALSE(fs::exists(profile("anna") / ".balances.json.tmp-17"));
    }
}

TEST_F(CommitTest, LeftoverTemporaryFilesGoAndUnrelatedFilesStay) {
    const std::vector<std::string> leftovers = {".balances.json.tmp-123", ".transactions.json.tmp-9",
                                                ".config.json.tmp-424242", "..commit.tmp-7"};
    const std::set<std::string> unrelated = {
        ".balances.json.tmp-", ".balances.json.tmp-12a", "balances.json.tmp-1", ".notes.json.tmp-1",
        "notes.txt",           ".balances.json.bak",     ".commit.tmp-3"};
    for (const auto& [command, run] : settling_commands) {
        SCOPED_TRACE(command);
        fs::remove_all(profile("anna"));
        for (const std::string& name : leftovers) write(profile("anna") / name, "half written");
        for (const std::string& name : unrelated) write(profile("anna") / name, "someone else's");
        fs::create_directory(profile("anna") / ".transactions.json.tmp-5");
        run();
        std::set<std::string> kept = entries(profile("anna"));
        for (const char* own : {"config.json", "transactions.json"}) kept.erase(own);
        std::set<std::string> expected = unrelated;
        expected.insert(".transactions.json.tmp-5");
        EXPECT_EQ(kept, expected);
    }
}

TEST_F(CommitTest, ARecordOutsideItsFormIsRefusedAndNothingMoves) {
    const std::string damaged = "Could not finish an interrupted password change: its record " +
                                (profile("anna") / ".commit").string() + " is damaged";
    const std::string records[] = {
        "",
        "fickel profile commit 2\nbalances.json .balances.json.tmp-1\n",
        header + "balances.json .balances.json.tmp-1",  // cut short
        header + "balances.json ../../.balances.json.tmp-1\n",
        header + "balances.json .balances.json.tmp-1/../../x\n",
        header + "../balances.json ..balances.json.tmp-1\n",
        header + "notes.txt .notes.txt.tmp-1\n",
        header + "balances.json .transactions.json.tmp-1\n",
        header + "balances.json .balances.json.tmp-1\nbalances.json .balances.json.tmp-2\n",
        header + "balances.json\n",
    };
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        fs::remove_all(profile("anna"));
        write(profile("anna") / "balances.json", "old");
        write(profile("anna") / ".balances.json.tmp-1", "new");
        write(profile("anna") / ".commit", record);
        const auto before = entries(profile("anna"));
        EXPECT_EQ(has_password("anna").error(), damaged);
        EXPECT_EQ(documents::read_finance_data("anna", std::nullopt).error(), damaged);
        EXPECT_EQ(entries(profile("anna")), before);
        EXPECT_EQ(read(profile("anna") / "balances.json"), "old");
    }
}

TEST_F(CommitTest, ListUsersSettlesTheProfilesItCanAndListsThemAll) {
    for (const char* name : {"anna", "b.c"}) {
        write(profile(name) / ".balances.json.tmp-1", "new");
        write(profile(name) / ".commit", header + "balances.json .balances.json.tmp-1\n");
    }
    write(profile("tom") / ".commit", "damaged");
    std::vector<std::string> events;
    events = logged([] { EXPECT_EQ(list_users().value(), (std::vector<std::string>{"anna", "b.c", "tom"})); });
    EXPECT_EQ(read(profile("anna") / "balances.json"), "new");
    EXPECT_EQ(entries(profile("anna")), std::set<std::string>{"balances.json"});
    // A name the rules refuse is never touched.
    EXPECT_EQ(entries(profile("b.c")), (std::set<std::string>{".balances.json.tmp-1", ".commit"}));
    EXPECT_EQ(events, std::vector<std::string>{"WARN fickel_lib: Profile tom not settled: Could not finish an "
                                               "interrupted password change: its record " +
                                               (profile("tom") / ".commit").string() + " is damaged"});
}

TEST_F(CommitTest, ADocumentThroughALinkIsCommittedWhereTheLinkPoints) {
    write(profile("anna") / "balances.json", "placeholder");
    fs::create_directories(data_dir() / "elsewhere");
    write(data_dir() / "elsewhere" / "finance.json", R"({"version":1,"data":{}})");
    fs::remove(profile("anna") / "balances.json");
    fs::create_symlink(data_dir() / "elsewhere" / "finance.json", profile("anna") / "balances.json");
    ASSERT_TRUE(set_user_password("anna", "pw").has_value());
    EXPECT_TRUE(fs::is_symlink(profile("anna") / "balances.json"));
    EXPECT_EQ(entries(data_dir() / "elsewhere"), std::set<std::string>{"finance.json"});
    EXPECT_EQ(documents::read_finance_data("anna", "pw").value(), R"({"version":1,"data":{}})");
}

}  // namespace
}  // namespace fickel::profiles
