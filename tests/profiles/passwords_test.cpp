/*
 * Tests the password commands of a profile (set, change, remove, verify) and their crash safety. A
 * fixture builds the profile "anna" either plain or protected. Each test then checks the outcome
 * by reading the files back and by reading them through the document commands. The crash tests run
 * each command, and one document save, under injected rename failures or a kill in a child process
 * after a chosen number of renames. They expect the profile to end wholly in its before or its
 * after state, with no dot-named staged file left behind. Further tests cover file modes, and a
 * document that is a link, folder or pipe, which must stop every command before anything is
 * written.
 */
#include "profiles/passwords.hpp"

#include <map>

#include "crypto/crypto.hpp"
#include "documents/documents.hpp"
#include "profile_test.hpp"
#include "profiles/profiles.hpp"
#include "support/child_process.hpp"
#include "support/rename_faults.hpp"

namespace fickel::profiles {
namespace {

namespace fs = std::filesystem;

// It holds a non-ASCII name, so the byte-for-byte comparisons also cover multibyte UTF-8 text.
const std::string finance_text = R"({"version":1,"data":{"accounts":[{"id":"a","name":"Lön"}]}})";
// Larger than the write limit below; the finance document stays under it, encrypted too.
const std::string transaction_text = R"({"version":1,"data":{"transactions":[")" + std::string(20000, 'x') + R"("]}})";

// Every test works on the profile "anna" under the fresh HOME that ProfileTest gives each test.
class PasswordsTest : public testing::ProfileTest {
protected:
    fs::path finance() const { return profile("anna") / "balances.json"; }
    fs::path transactions() const { return profile("anna") / "transactions.json"; }

    // Writes no config.json, so has_password answers false and the documents read with no
    // password.
    void make_plain_profile() const {
        write(finance(), finance_text);
        write(transactions(), transaction_text);
    }
    // The protected form: both documents encrypted with the password, plus a config.json holding
    // the password's hash with encrypted set to true.
    void make_protected_profile(const std::string& password) const {
        write(finance(), crypto::encrypt_document(finance_text, password).value());
        write(transactions(), crypto::encrypt_document(transaction_text, password).value());
        write(profile("anna") / "config.json", user_config_to_json({crypto::hash_password(password).value(), true}));
    }
    // Both documents read through the document commands.
    void expect_readable(const std::optional<std::string>& password) const {
        EXPECT_EQ(documents::read_finance_data("anna", password).value(), finance_text);
        EXPECT_EQ(documents::read_transaction_data("anna", password).value(), transaction_text);
    }
    // The record and the staged files in the folder now (their names start with a dot).
    std::set<std::string> staged_files() const {
        // Keeps only the dot-named entries, so balances.json, transactions.json and config.json
        // drop out and an empty set means nothing was left staged.
        std::set<std::string> names = entries(profile("anna"));
        std::erase_if(names, [](const std::string& name) { return !name.starts_with('.'); });
        return names;
    }
    // The profile as a fresh start finds it: both documents with these texts under
    // exactly this password (none: stored plain), the other candidate refused, and no
    // record or temporary file left.
    void expect_whole(const std::optional<std::string>& password, const std::optional<std::string>& other,
                      const std::string& finance_expected = finance_text) const {
        // A missing optional stands for an unprotected profile, so it must answer false here.
        EXPECT_EQ(has_password("anna").value(), password.has_value());
        EXPECT_EQ(staged_files(), std::set<std::string>{});
        if (password) {
            EXPECT_TRUE(verify_user_password("anna", *password).value());
        }
        EXPECT_EQ(documents::read_finance_data("anna", password).value(), finance_expected);
        EXPECT_EQ(documents::read_transaction_data("anna", password).value(), transaction_text);
        // The other candidate is only checked when both are set and they differ. For set and
        // remove one side is none, so this part is skipped.
        if (password && other && other != password) {
            EXPECT_FALSE(verify_user_password("anna", *other).value());
            EXPECT_EQ(documents::read_finance_data("anna", other).error(), "Decryption failed - incorrect password");
        }
    }
    // Returns either the plain text or the error text, so a single EXPECT_EQ covers both outcomes.
    // For example, after a change, decrypting with "gammalt" yields "Decryption failed - incorrect
    // password".
    std::string decrypted(const fs::path& path, const std::string& password) const {
        auto plain = crypto::decrypt_document(read(path), password);
        return plain ? *plain : plain.error();
    }
};

// Checks the stored config directly rather than through verify: encrypted is true, the hash
// matches "hemligt", and both files decrypt with it.
TEST_F(PasswordsTest, SetEncryptsBothDocumentsAndWritesConfigLast) {
    make_plain_profile();
    EXPECT_EQ(logged([] { ASSERT_TRUE(set_user_password("anna", "hemligt").has_value()); }),
              std::vector<std::string>{"INFO fickel_lib: Password set for user: anna"});
    const UserConfig config = load_user_config("anna").value();
    EXPECT_TRUE(config.encrypted);
    EXPECT_TRUE(crypto::verify_password("hemligt", config.password_hash.value()).value());
    EXPECT_EQ(decrypted(finance(), "hemligt"), finance_text);
    EXPECT_EQ(decrypted(transactions(), "hemligt"), transaction_text);
    expect_readable("hemligt");
}

// A profile that does not exist gets a folder holding only config.json. The empty password then
// verifies, while "x" does not.
TEST_F(PasswordsTest, SetOnAMissingProfileCreatesOnlyConfigJson) {
    ASSERT_TRUE(set_user_password("ny", "").has_value());
    EXPECT_EQ(entries(profile("ny")), std::set<std::string>{"config.json"});
    EXPECT_TRUE(verify_user_password("ny", "").value());
    EXPECT_FALSE(verify_user_password("ny", "x").value());
}

// Only transactions.json existed, so set must not create balances.json.
TEST_F(PasswordsTest, SetConvertsOnlyTheDocumentsThatExist) {
    write(transactions(), transaction_text);
    ASSERT_TRUE(set_user_password("anna", "pw").has_value());
    EXPECT_EQ(entries(profile("anna")), (std::set<std::string>{"config.json", "transactions.json"}));
    EXPECT_EQ(decrypted(transactions(), "pw"), transaction_text);
}

// The refusal comes before any write: both the encrypted document and config.json stay
// byte-identical.
TEST_F(PasswordsTest, SetOnAProtectedProfileChangesNothing) {
    make_protected_profile("gammalt");
    const std::string before = read(finance()), config_before = read(profile("anna") / "config.json");
    EXPECT_EQ(set_user_password("anna", "nytt").error(), "User already has a password. Use change_password instead.");
    EXPECT_EQ(read(finance()), before);
    EXPECT_EQ(read(profile("anna") / "config.json"), config_before);
}

// The old password must now fail in both places, in verification and in decrypting each document.
TEST_F(PasswordsTest, ChangeReencryptsWithTheNewPasswordOnly) {
    make_protected_profile("gammalt");
    EXPECT_EQ(logged([] { ASSERT_TRUE(change_user_password("anna", "gammalt", "nytt").has_value()); }),
              std::vector<std::string>{"INFO fickel_lib: Password changed for user: anna"});
    EXPECT_TRUE(verify_user_password("anna", "nytt").value());
    EXPECT_FALSE(verify_user_password("anna", "gammalt").value());
    EXPECT_EQ(decrypted(finance(), "gammalt"), "Decryption failed - incorrect password");
    EXPECT_EQ(decrypted(transactions(), "gammalt"), "Decryption failed - incorrect password");
    expect_readable("nytt");
}

// config.json becomes exactly the serialization of a default UserConfig. With no password stored,
// verify accepts any input, such as "anything".
TEST_F(PasswordsTest, RemoveStoresThePlainTextByteForByte) {
    make_protected_profile("pw");
    EXPECT_EQ(logged([] { ASSERT_TRUE(remove_user_password("anna", "pw").has_value()); }),
              std::vector<std::string>{"INFO fickel_lib: Password removed for user: anna"});
    EXPECT_EQ(read(finance()), finance_text);
    EXPECT_EQ(read(transactions()), transaction_text);
    EXPECT_EQ(read(profile("anna") / "config.json"), user_config_to_json({}));
    EXPECT_TRUE(verify_user_password("anna", "anything").value());
}

// Change logs a WARN for the wrong password, remove logs nothing, and verify logs a WARN only when
// it fails. In every case the files, their bytes and the folder listing stay as they were.
TEST_F(PasswordsTest, WrongOrMissingPasswordsChangeNothing) {
    make_protected_profile("pw");
    const std::set<std::string> files = entries(profile("anna"));
    const std::string finance_before = read(finance()), config_before = read(profile("anna") / "config.json");
    EXPECT_EQ(logged([] { EXPECT_EQ(change_user_password("anna", "fel", "nytt").error(), "Incorrect password"); }),
              std::vector<std::string>{"WARN fickel_lib: Failed password change attempt for user: anna"});
    EXPECT_TRUE(logged([] { EXPECT_EQ(remove_user_password("anna", "fel").error(), "Incorrect password"); }).empty());
    EXPECT_EQ(logged([] { EXPECT_FALSE(verify_user_password("anna", "fel").value()); }),
              std::vector<std::string>{"WARN fickel_lib: Failed password verification attempt for user: anna"});
    EXPECT_TRUE(logged([] { EXPECT_TRUE(verify_user_password("anna", "pw").value()); }).empty());
    EXPECT_EQ(read(finance()), finance_before);
    EXPECT_EQ(read(profile("anna") / "config.json"), config_before);
    EXPECT_EQ(entries(profile("anna")), files);
}

// A plain profile and a profile that does not exist both get the same refusal. Verify answers true
// for any text.
TEST_F(PasswordsTest, UnprotectedProfilesHaveNoPasswordToChange) {
    make_plain_profile();
    EXPECT_EQ(change_user_password("anna", "", "x").error(), "User has no password set");
    EXPECT_EQ(remove_user_password("anna", "").error(), "User has no password set");
    EXPECT_EQ(change_user_password("ingen", "", "x").error(), "User has no password set");
    EXPECT_TRUE(verify_user_password("anna", "vad som helst").value());
    EXPECT_EQ(read(finance()), finance_text);
}

// A stored hash that cannot be parsed is reported as the reader's own error by all three commands,
// rather than as a wrong password.
TEST_F(PasswordsTest, AnUnreadableHashAnswersTheReadersText) {
    write(profile("anna") / "config.json", R"({"password_hash": "inte en hash", "encrypted": true})");
    EXPECT_EQ(change_user_password("anna", "a", "b").error(), "password hash string missing field");
    EXPECT_EQ(remove_user_password("anna", "a").error(), "password hash string missing field");
    EXPECT_EQ(verify_user_password("anna", "a").error(), "password hash string missing field");
}

// Decrypting the plain transactions.json fails. Both change and remove stop before rewriting
// balances.json and return the decoder's error, and the old password still verifies.
TEST_F(PasswordsTest, ADocumentThatDoesNotDecryptStopsTheChangeBeforeAnyWrite) {
    make_protected_profile("pw");
    write(transactions(), transaction_text);  // stored unencrypted by mistake
    const std::string finance_before = read(finance());
    EXPECT_EQ(change_user_password("anna", "pw", "nytt").error(), "Invalid symbol 123, offset 0.");
    EXPECT_EQ(remove_user_password("anna", "pw").error(), "Invalid symbol 123, offset 0.");
    EXPECT_EQ(read(finance()), finance_before);
    EXPECT_TRUE(verify_user_password("anna", "pw").value());
}

// The commands that rewrite both documents, each on the profile it takes (protected
// with "pw" or not protected).
struct ProtectionCommand {
    const char* name;
    // Chooses whether the loop builds the profile with make_protected_profile("pw") or
    // make_plain_profile().
    bool protected_before;
    std::function<Result<void>()> run;
};
// Set starts from a plain profile, while change and remove start from one protected with "pw".
const ProtectionCommand protection_commands[] = {
    {"set", false, [] { return set_user_password("anna", "pw"); }},
    {"change", true, [] { return change_user_password("anna", "pw", "nytt"); }},
    {"remove", true, [] { return remove_user_password("anna", "pw"); }},
};

TEST_F(PasswordsTest, AFailedSecondWriteRestoresTheFirstDocument) {
    for (const auto& c : protection_commands) {
        SCOPED_TRACE(c.name);
        // Removed on each pass, so the previous command's result cannot leak into the next case.
        fs::remove_all(profile("anna"));
        if (c.protected_before) make_protected_profile("pw");
        else make_plain_profile();
        const std::string finance_before = read(finance()), transactions_before = read(transactions());
        // "none" stands in for a missing config.json, which is the case for a plain profile before
        // set, so its absence is compared as well.
        const std::string config_before = platform::read_file(profile("anna") / "config.json").value_or("none");

        Result<void> result;
        {
            // The limit is lifted at the end of this block, before the checks and before the next
            // pass writes the 20000-byte document again in make_plain_profile.
            testing::FileSizeLimit limit(8192);
            result = c.run();
        }
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), "File too large (os error 27)");
        EXPECT_EQ(read(finance()), finance_before);
        EXPECT_EQ(read(transactions()), transactions_before);
        EXPECT_EQ(platform::read_file(profile("anna") / "config.json").value_or("none"), config_before);
        expect_readable(c.protected_before ? std::optional<std::string>("pw") : std::nullopt);
    }
}

// Each command of the profile's files with its state before and after.
struct Transition {
    const char* command;
    std::optional<std::string> before, after;  // the password; none: unprotected
    std::string finance_after;
    // 4 for the password commands (record, balances.json, transactions.json, config.json). 1 for a
    // save, which renames only its own document.
    int renames;  // the record, each document, config.json
    std::function<Result<void>()> run;
};

// Maps success to "succeeded", so an unexpected success shows up as text in the failed comparison.
std::string error_of(const Result<void>& result) { return result ? "succeeded" : result.error(); }

// Differs from finance_text, so the after state of a save can be told apart from its before state.
const std::string finance_saved = R"({"version":1,"data":{"accounts":[]}})";

// The save keeps "pw" on both sides; only its finance text changes.
const std::vector<Transition> transitions = {
    {"set", std::nullopt, "pw", finance_text, 4, [] { return set_user_password("anna", "pw"); }},
    {"change", "pw", "nytt", finance_text, 4, [] { return change_user_password("anna", "pw", "nytt"); }},
    {"remove", "pw", std::nullopt, finance_text, 4, [] { return remove_user_password("anna", "pw"); }},
    {"save", "pw", "pw", finance_saved, 1, [] { return documents::write_finance_data("anna", finance_saved, "pw"); }},
};

class CrashSafetyTest : public PasswordsTest {
protected:
    void make_profile_before(const Transition& transition) const {
        fs::remove_all(profile("anna"));
        if (transition.before) make_protected_profile(*transition.before);
        else make_plain_profile();
    }
};

// kill_after 0 means the child dies before its first rename: the profile must read as before, and
// staged files remain. From rename 1 onward the record is in place, so the profile must read as
// after. For a save, kill_after 1 leaves finance_saved and nothing staged.
TEST_F(CrashSafetyTest, AKillAfterAnyRenameLeavesTheProfileWhollyBeforeOrAfter) {
    for (const Transition& t : transitions) {
        for (int kill_after = 0; kill_after <= t.renames; ++kill_after) {
            SCOPED_TRACE(std::string(t.command) + ", killed after rename " + std::to_string(kill_after));
            make_profile_before(t);
            ASSERT_TRUE(testing::killed_in_child([&] {
                testing::RenameFaultScope faults(testing::kill_after_renames(kill_after));
                (void)t.run();  // killed on the way: only the files it leaves count
            }));
            // Staged files or the record are left, unless the one rename of a save is done.
            EXPECT_EQ(!staged_files().empty(), t.renames > 1 || kill_after == 0);
            if (kill_after == 0) expect_whole(t.before, t.after);
            else expect_whole(t.after, t.before, t.finance_after);
        }
    }
}

// Failing at any single rename from 1 to renames, the command undoes its own work. It returns the
// I/O error and leaves the profile in its before state with nothing staged.
TEST_F(CrashSafetyTest, AFailingRenameInTheMiddleIsUndone) {
    for (const Transition& t : transitions) {
        for (int failing = 1; failing <= t.renames; ++failing) {
            SCOPED_TRACE(std::string(t.command) + ", rename " + std::to_string(failing) + " fails");
            make_profile_before(t);
            Result<void> result;
            {
                testing::RenameFaultScope faults(testing::failing_renames({failing}));
                result = t.run();
            }
            EXPECT_EQ(error_of(result), "Input/output error (os error 5)");
            // Left by the command itself, before the next one settles the folder.
            EXPECT_EQ(staged_files(), std::set<std::string>{});
            expect_whole(t.before, t.after);
        }
    }
}

// Failing renames are also injected into the undo.
TEST_F(CrashSafetyTest, AnUndoThatFailsIsReportedAndTheNextCommandSettlesTheProfile) {
    // The answer says what the next command's settle makes of the profile.
    const std::string finished_later =
        "Input/output error (os error 5); undoing the change failed: Input/output error "
        "(os error 5); the change will be finished at the next start";
    const std::string not_made = "Input/output error (os error 5); the change was not made";
    struct Case {
        // The numbers of the renames that fail, counted across the command and its undo.
        std::set<int> failing;
        // Whether the profile must end in the after state (the undo gave up) rather than the
        // before state.
        bool ends_after;
    };
    // Renames: 1 the record, 2 balances.json, 3 transactions.json, 4 config.json, then
    // those of the undo: its record, then the documents it puts back.
    const Case cases[] = {
        {{2, 3, 4, 5, 6, 7}, true},  // the undo cannot replace the record: the change goes on
        {{3, 4, 5, 6}, true},
        {{4, 5, 6, 7}, true},
        {{3, 5}, false},  // the undo is decided, but balances.json cannot be put back yet
        {{4, 6}, false},
        {{4, 7}, false},
    };
    for (const Transition& t : transitions) {
        // The cases number the renames of a four-rename command, so the save, with its single
        // rename, is skipped.
        if (t.renames == 1) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.command) + ", failing from rename " + std::to_string(*c.failing.begin()));
            make_profile_before(t);
            Result<void> result;
            {
                testing::RenameFaultScope faults(testing::failing_renames(c.failing));
                result = t.run();
            }
            // Worked case {4,6}: config.json (rename 4) fails and the undo's record (rename 5)
            // succeeds. Putting back balances.json (rename 6) then fails, so the answer is
            // not_made and the profile ends as before. In {3,4,5,6}, the undo's record (rename 4)
            // fails, so the change is finished later.
            EXPECT_EQ(error_of(result), c.ends_after ? finished_later : not_made);
            // expect_whole begins with has_password, the next command, which settles the folder
            // before the staged files are checked.
            if (c.ends_after) expect_whole(t.after, t.before);
            else expect_whole(t.before, t.after);
        }
    }
}

// A profile folder created by a command gets mode 0700, and a file it creates gets 0600. A
// document that already existed keeps its wider mode through set and a later save, and so does its
// folder.
TEST_F(CrashSafetyTest, NewFilesAreTheUsersAloneAndExistingOnesKeepTheirMode) {
    const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
    ASSERT_TRUE(documents::write_finance_data("ny", finance_text, std::nullopt).has_value());
    EXPECT_EQ(mode(profile("ny")), fs::perms::owner_all);
    EXPECT_EQ(mode(profile("ny") / "balances.json"), fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(set_user_password("tom", "pw").has_value());
    EXPECT_EQ(mode(profile("tom")), fs::perms::owner_all);
    EXPECT_EQ(mode(profile("tom") / "config.json"), fs::perms::owner_read | fs::perms::owner_write);

    make_plain_profile();
    const fs::perms shared =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(finance(), shared);
    fs::permissions(profile("anna"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ASSERT_TRUE(set_user_password("anna", "pw").has_value());
    // After set, this save rewrites transactions.json. The finance file's mode must still be the
    // one set before either command ran.
    ASSERT_TRUE(documents::write_transaction_data("anna", transaction_text, "pw").has_value());
    EXPECT_EQ(mode(finance()), shared);
    EXPECT_EQ(mode(profile("anna")), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(mode(profile("anna") / "config.json"), fs::perms::owner_read | fs::perms::owner_write);
}

// A change puts a file of the profile's own in place of each document: a document that
// is a link would leave its old text wherever the link points.
TEST_F(PasswordsTest, ADocumentThatIsNoRegularFileStopsEveryCommandBeforeAnyWrite) {
    // A folder outside the profile, so a command that followed a link would change files there.
    const fs::path elsewhere = data_dir() / "elsewhere";
    struct Kind {
        const char* what;
        std::string file_name;
        std::function<void(const fs::path&)> make;
    };
    // Moves the document's bytes to elsewhere and leaves a symlink pointing at them in its place.
    const auto link_elsewhere = [&](const fs::path& document) {
        write(elsewhere / document.filename(), read(document));
        fs::remove(document);
        fs::create_symlink(elsewhere / document.filename(), document);
    };
    const Kind kinds[] = {
        {"a link to a file elsewhere", "balances.json", link_elsewhere},
        {"a link to a file elsewhere", "transactions.json", link_elsewhere},
        {"a dangling link", "balances.json",
         [&](const fs::path& document) {
             fs::remove(document);
             fs::create_symlink(elsewhere / "gone", document);
         }},
        {"a folder", "balances.json",
         [](const fs::path& document) {
             fs::remove(document);
             fs::create_directory(document);
         }},
        {"a pipe", "transactions.json",
         [](const fs::path& document) {
             fs::remove(document);
             ASSERT_EQ(::mkfifo(document.c_str(), 0600), 0);
         }},
    };
    // Every name and the bytes of every regular file, in the profile and elsewhere.
    const auto snapshot = [&] {
        std::map<std::string, std::string> found;
        for (const fs::path& folder : {profile("anna"), elsewhere}) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                const auto status = entry.symlink_status();
                found[entry.path().string()] = fs::is_regular_file(status)
                                                   ? read(entry.path())
                                                   : "type " + std::to_string(static_cast<int>(status.type()));
            }
        }
        return found;
    };
    for (const ProtectionCommand& command : protection_commands) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(command.name) + ", " + kind.file_name + " is " + kind.what);
            fs::remove_all(profile("anna"));
            fs::remove_all(elsewhere);
            fs::create_directories(elsewhere);
            if (command.protected_before) make_protected_profile("pw");
            else make_plain_profile();
            const fs::path document = profile("anna") / kind.file_name;
            kind.make(document);
            const auto before = snapshot();

            // Every command refuses with the document's path. Nothing in either folder may change,
            // and the protection state stays as it was.
            EXPECT_EQ(error_of(command.run()), "Not a regular file: " + document.string());
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(has_password("anna").value(), command.protected_before);
        }
    }
    // A save still writes through a link, as before.
    fs::remove_all(profile("anna"));
    make_plain_profile();
    link_elsewhere(finance());
    ASSERT_TRUE(documents::write_finance_data("anna", finance_saved, std::nullopt).has_value());
    EXPECT_TRUE(fs::is_symlink(finance()));
    EXPECT_EQ(read(elsewhere / "balances.json"), finance_saved);
}

}  // namespace
}  // namespace fickel::profiles
