/*
 * Checks how a profile settles an interrupted change before each command does its work. A .commit
 * record starts with the header and lists, one per line, a document and the staged temporary file
 * that replaces it. A valid record is carried out and removed together with its staged files, and
 * leftover temporary files of known documents are deleted. A record outside its form, or a record
 * or staged file that is no regular file, is reported as damaged and nothing moves. list_users
 * settles each profile it can and logs a warning for the rest.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "documents/documents.hpp"
#include "profile_test.hpp"
#include "profiles/passwords.hpp"
#include "profiles/profiles.hpp"

namespace fickel::profiles {
namespace {

namespace fs = std::filesystem;

using CommitTest = testing::ProfileTest;

// First line of every record; the number in it matters, since a record starting with version 2 is
// refused.
const std::string header = "fickel profile commit 1\n";

// The entry points that settle a profile before their own work; only the settling is
// looked at, not their answers.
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
        // Each record line names a document, then its staged file, separated by one space.
        write(profile("anna") / ".commit",
              header + "balances.json .balances.json.tmp-17\n" + "transactions.json .transactions.json.tmp-18\n");
        run();
        // The staged file has replaced the document, and both the record and the staged file are
        // gone.
        EXPECT_EQ(read(profile("anna") / "balances.json"), "new");
        EXPECT_FALSE(fs::exists(profile("anna") / ".commit"));
        EXPECT_FALSE(fs::exists(profile("anna") / ".balances.json.tmp-17"));
    }
}

TEST_F(CommitTest, LeftoverTemporaryFilesGoAndUnrelatedFilesStay) {
    const std::vector<std::string> leftovers = {".balances.json.tmp-123", ".transactions.json.tmp-9",
                                                ".config.json.tmp-424242", "..commit.tmp-7"};
    // These are kept because they miss the exact form: an empty or non-numeric suffix, no leading
    // dot, a document outside the set, another suffix, or the record's own name with a single
    // leading dot.
    const std::set<std::string> unrelated = {
        ".balances.json.tmp-", ".balances.json.tmp-12a", "balances.json.tmp-1", ".notes.json.tmp-1",
        "notes.txt",           ".balances.json.bak",     ".commit.tmp-3"};
    for (const auto& [command, run] : settling_commands) {
        SCOPED_TRACE(command);
        fs::remove_all(profile("anna"));
        for (const std::string& name : leftovers) write(profile("anna") / name, "half written");
        for (const std::string& name : unrelated) write(profile("anna") / name, "someone else's");
        // A folder named like a leftover is not a file, so it stays.
        fs::create_directory(profile("anna") / ".transactions.json.tmp-5");
        run();
        std::set<std::string> kept = entries(profile("anna"));
        // The commands themselves may create these documents, so they are left out of the
        // comparison whether present or not.
        for (const char* own : {"config.json", "transactions.json"}) kept.erase(own);
        std::set<std::string> expected = unrelated;
        expected.insert(".transactions.json.tmp-5");
        EXPECT_EQ(kept, expected);
    }
}

TEST_F(CommitTest, ARecordOutsideItsFormIsRefusedAndNothingMoves) {
    const std::string damaged = "Could not finish an interrupted password change: its record " +
                                (profile("anna") / ".commit").string() + " is damaged";
    // Refused in turn: an empty record, another version, a last line with no newline, a staged
    // name or document with path parts, an unknown document, a staged name of another document,
    // one document twice, and a line without a staged name.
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
        // A damaged record stops every move: the folder listing and the old document stay as
        // before.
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
    // The damaged profile is still listed; its failure becomes one warning instead of failing the
    // whole list.
    events = logged([] { EXPECT_EQ(list_users().value(), (std::vector<std::string>{"anna", "b.c", "tom"})); });
    EXPECT_EQ(read(profile("anna") / "balances.json"), "new");
    // After settling, only the replaced document remains.
    EXPECT_EQ(entries(profile("anna")), std::set<std::string>{"balances.json"});
    // A name the rules refuse is never touched.
    EXPECT_EQ(entries(profile("b.c")), (std::set<std::string>{".balances.json.tmp-1", ".commit"}));
    EXPECT_EQ(events, std::vector<std::string>{"WARN fickel_lib: Profile tom not settled: Could not finish an "
                                               "interrupted password change: its record " +
                                               (profile("tom") / ".commit").string() + " is damaged"});
}

TEST_F(CommitTest, ARecordThatIsNoSmallRegularFileIsDamagedAndHoldsNothingUp) {
    const fs::path record = profile("anna") / ".commit";
    const fs::path elsewhere = data_dir() / "elsewhere";
    const std::string honest = header + "balances.json .balances.json.tmp-1\n";
    const std::string damaged =
        "Could not finish an interrupted password change: its record " + record.string() + " is damaged";
    // Each of these counts as damaged. Links are not followed, so even a link to a valid record is
    // refused, and so is a valid record followed by 1 MiB of extra text.
    const std::vector<std::pair<const char*, std::function<void()>>> records = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }},
        {"a link to the zero device", [&] { fs::create_symlink("/dev/zero", record); }},
        {"a link to an honest record",
         [&] {
             write(elsewhere / "record", honest);
             fs::create_symlink(elsewhere / "record", record);
         }},
        {"a dangling link", [&] { fs::create_symlink(profile("anna") / "gone", record); }},
        {"a folder", [&] { fs::create_directory(record); }},
        {"an honest record run long", [&] { write(record, honest + std::string(1 << 20, 'x')); }},
        {"an honest record cut short", [&] { write(record, honest.substr(0, honest.size() - 1)); }},
    };
    for (const auto& [what, make] : records) {
        SCOPED_TRACE(what);
        fs::remove_all(profile("anna"));
        write(profile("anna") / "balances.json", "old");
        write(profile("anna") / ".balances.json.tmp-1", "new");
        make();
        const auto before = entries(profile("anna"));
        ::alarm(20);  // a command that waits on the pipe ends the test instead of holding it up
        EXPECT_EQ(has_password("anna").error(), damaged);
        // list_users lists the profile even so and logs the damage as a warning.
        EXPECT_EQ(logged([] { EXPECT_EQ(list_users().value(), std::vector<std::string>{"anna"}); }),
                  std::vector<std::string>{"WARN fickel_lib: Profile anna not settled: " + damaged});
        ::alarm(0);
        EXPECT_EQ(entries(profile("anna")), before);
        EXPECT_EQ(read(profile("anna") / "balances.json"), "old");
    }
}

TEST_F(CommitTest, AStagedFileThatIsNoRegularFileIsDamagedAndNothingMoves) {
    const fs::path staged = profile("anna") / ".transactions.json.tmp-2";
    const std::vector<std::pair<const char*, std::function<void()>>> staged_files = {
        {"a link to a file",
         [&] {
             write(data_dir() / "elsewhere" / "new", "linked");
             fs::create_symlink(data_dir() / "elsewhere" / "new", staged);
         }},
        {"a dangling link", [&] { fs::create_symlink(profile("anna") / "gone", staged); }},
        {"a folder", [&] { fs::create_directory(staged); }},
    };
    for (const auto& [what, make] : staged_files) {
        SCOPED_TRACE(what);
        fs::remove_all(profile("anna"));
        write(profile("anna") / "balances.json", "old");
        write(profile("anna") / ".balances.json.tmp-1", "new");
        make();
        write(profile("anna") / ".commit",
              header + "balances.json .balances.json.tmp-1\ntransactions.json .transactions.json.tmp-2\n");
        const auto before = entries(profile("anna"));
        EXPECT_EQ(has_password("anna").error(), "Could not finish an interrupted password change: its record " +
                                                    (profile("anna") / ".commit").string() + " is damaged");
        EXPECT_EQ(entries(profile("anna")), before);
        // The valid first line is not carried out either, so one bad staged file stops the whole
        // record.
        EXPECT_EQ(read(profile("anna") / "balances.json"), "old");
    }
}

TEST_F(CommitTest, SettlingTouchesNothingALinkedDocumentPointsTo) {
    // berit's change was decided and then interrupted.
    const std::string berit_record =
        header + "balances.json .balances.json.tmp-11\ntransactions.json .transactions.json.tmp-12\n";
    write(profile("berit") / "balances.json", "berit old");
    write(profile("berit") / ".balances.json.tmp-11", "berit new");
    write(profile("berit") / ".transactions.json.tmp-12", "berit new transactions");
    write(profile("berit") / ".commit", berit_record);
    // anna's documents are links into berit's folder and out of the data directory's users.
    const fs::path elsewhere = data_dir() / "elsewhere";
    write(elsewhere / "transactions.json", "[]");
    write(elsewhere / ".transactions.json.tmp-3", "not anna's");
    make_profile("anna");
    // The linked profile's documents are symlinks: one into the interrupted profile's folder and
    // one outside the users' folders, next to a leftover-shaped file there.
    fs::create_symlink(profile("berit") / "balances.json", profile("anna") / "balances.json");
    fs::create_symlink(elsewhere / "transactions.json", profile("anna") / "transactions.json");
    const auto berit_before = entries(profile("berit"));

    // Settling the linked profile finds no record, and its leftover cleanup does not reach files
    // beside the link targets.
    EXPECT_FALSE(has_password("anna").value());
    // A record of anna's naming berit's staged file finds no file of that name in anna's folder.
    write(profile("anna") / ".commit", header + "balances.json .balances.json.tmp-11\n");
    EXPECT_FALSE(has_password("anna").value());
    EXPECT_EQ(entries(profile("anna")), (std::set<std::string>{"balances.json", "transactions.json"}));
    EXPECT_EQ(entries(profile("berit")), berit_before);
    EXPECT_EQ(read(profile("berit") / ".commit"), berit_record);
    EXPECT_EQ(read(elsewhere / ".transactions.json.tmp-3"), "not anna's");

    // The interrupted profile still settles normally when its own command runs: both documents are
    // replaced and only they remain.
    EXPECT_FALSE(has_password("berit").value());
    EXPECT_EQ(read(profile("berit") / "balances.json"), "berit new");
    EXPECT_EQ(read(profile("berit") / "transactions.json"), "berit new transactions");
    EXPECT_EQ(entries(profile("berit")), (std::set<std::string>{"balances.json", "transactions.json"}));
}

}  // namespace
}  // namespace fickel::profiles
