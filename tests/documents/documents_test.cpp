/*
 * Checks reading and writing a profile's finance document (balances.json) and transaction
 * document. It covers name validation, the default documents for a missing file, and migration of
 * older forms into a version and data object with the migrated text written back. A write must
 * pass the same parse a read applies. It also covers password protection with encrypted files, a
 * write-back that fails, and the commands that take these calls. The fixture works in the profile
 * "anna", and protect marks it as protected by a password.
 */
#include "documents/documents.hpp"
#include "app/recording_responder.hpp"
#include "crypto/crypto.hpp"
#include "profiles/profile_test.hpp"
#include "profiles/profiles.hpp"

namespace fickel::documents {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// What a read answers when the file does not exist, compact and with the data keys in this order.
const std::string default_finance = R"({"version":1,"data":{"accounts":[],"balances":[],"snapshots":[]}})";
const std::string default_transactions = R"({"version":1,"data":{"accounts":[],"transactions":[],"categories":[]}})";
// The error for a protected profile read or written without a password.
const std::string required = "Password required for encrypted user";

class DocumentsTest : public testing::ProfileTest {
protected:
    fs::path finance() const { return profile("anna") / "balances.json"; }
    fs::path transactions() const { return profile("anna") / "transactions.json"; }
    void protect(const std::string& password) const {
        // Writes the settings with the password's hash and the protected flag set.
        write(profile("anna") / "config.json",
              profiles::user_config_to_json({crypto::hash_password(password).value(), true}));
    }
};

// Reading a missing profile creates its folder but writes no file, so a second read still finds
// nothing. A password given for a profile without protection has no effect.
TEST_F(DocumentsTest, MissingProfileReadsAsTheDefaultDocumentsAndLeavesAnEmptyDirectory) {
    EXPECT_EQ(read_finance_data("anna", std::nullopt).value(), default_finance);
    EXPECT_EQ(read_finance_data("anna", std::nullopt).value(), default_finance);
    EXPECT_EQ(read_transaction_data("anna", "ignored").value(), default_transactions);
    EXPECT_TRUE(fs::is_directory(profile("anna")));
    EXPECT_TRUE(entries(profile("anna")).empty());
}

// Invalid names are refused before the data folder is created.
TEST_F(DocumentsTest, InvalidNamesTouchNothing) {
    EXPECT_EQ(read_finance_data("a.b", std::nullopt).error(), "Username cannot contain '.'");
    EXPECT_EQ(write_transaction_data("con", "{}", std::nullopt).error(),
              "This username is reserved and cannot be used");
    EXPECT_FALSE(fs::exists(data_dir()));
}

// A write stores the text as sent, including its spacing and key order. A current document reads
// back unchanged, and the same inode shows it is not rewritten.
TEST_F(DocumentsTest, WritesStoreTheTextAsSentAndCurrentDocumentsReadUnchanged) {
    const std::string text = "{\n  \"version\": 1,\n  \"data\": {\"b\": [], \"a\": []}\n}";
    ASSERT_TRUE(write_finance_data("anna", text, std::nullopt).has_value());
    ASSERT_TRUE(write_transaction_data("anna", " [1, 2] ", "ignored").has_value());
    EXPECT_EQ(read(finance()), text);
    EXPECT_EQ(read(transactions()), " [1, 2] ");
    const ino_t stored = inode(finance());
    EXPECT_EQ(read_finance_data("anna", std::nullopt).value(), text);
    EXPECT_EQ(inode(finance()), stored);
}

// Older forms are wrapped, e.g. a bare object or array becomes {"data": ..., "version": 1}. A
// document with a version is kept but written compactly with its keys sorted. The answer is
// written back, and a second read leaves that file alone.
TEST_F(DocumentsTest, ReadMigratesAndWritesTheMigratedTextBack) {
    struct Case {
        std::string stored;
        std::string answer;
    };
    const Case cases[] = {
        {R"({"snapshots": [], "balances": [], "accounts": []})",
         R"({"data":{"accounts":[],"balances":[],"snapshots":[]},"version":1})"},
        {"[1]", R"({"data":[1],"version":1})"},
        {R"({"version": 0, "data": {"b": 1, "a": 2}})", R"({"data":{"a":2,"b":1},"version":0})"},
        {R"({"version": 2, "b": 1, "a": 0})", R"({"a":0,"b":1,"version":2})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        write(finance(), c.stored);
        EXPECT_EQ(read_finance_data("anna", std::nullopt).value(), c.answer);
        EXPECT_EQ(read(finance()), c.answer);
        const ino_t migrated = inode(finance());
        EXPECT_EQ(read_finance_data("anna", std::nullopt).value(), c.answer);
        EXPECT_EQ(inode(finance()), migrated);  // a text already in its migrated form is not rewritten
    }
}

// An empty file, a cut-off object and invalid UTF-8 (a lead byte with no continuation) all fail
// without touching the file.
TEST_F(DocumentsTest, UnreadableDocumentsFailAndStayAsTheyWere) {
    struct Case {
        std::string stored;
        std::string error_start;
    };
    const Case cases[] = {
        {"", "Failed to parse transaction data: "},
        {"{\"version\": 1", "Failed to parse transaction data: "},
        {"{\"namn\": \"\xC3\"}", "stream did not contain valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        write(transactions(), c.stored);
        auto answer = read_transaction_data("anna", std::nullopt);
        ASSERT_FALSE(answer.has_value());
        EXPECT_TRUE(answer.error().starts_with(c.error_start)) << answer.error();
        EXPECT_EQ(read(transactions()), c.stored);
    }
}

// For each text, a write succeeds exactly when a read of the same text would, and a refused write
// gives the read's message. Escaped lone surrogates, a byte order mark, trailing text and any NUL
// are refused; a text version such as "ett" is accepted.
TEST_F(DocumentsTest, AWriteStoresOnlyWhatItsReadAccepts) {
    struct Case {
        std::string data;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"version":1,"data":{"namn":"\ud83d"}})", false},  // an escaped lone surrogate
        {R"({"version":1,"data":{"namn":"\udc00"}})", false},
        {R"(["\ud83d\u0041"])", false},
        {"not json at all", false},
        {"", false},
        {"{\"version\": 1} x", false},
        {"\xEF\xBB\xBF{\"version\": 1}", false},
        {"{\"namn\": \"\xC3\"}", false},
        {R"({"version":1,"data":{"namn":"\ud83d\ude00"}})", true},
        {R"({"version":"ett"})", true},
        // a NUL anywhere, also after a whole current or older document
        {"{\"version\":1,\"data\":{}}\0garbage"s, false},
        {"{\"accounts\":[]}\n\0"s, false},
        {"{\"version\":1,\"data\":\"a\0b\"}"s, false},
        {"\0{\"version\":1}"s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Each case starts without the profile, so the read sees only that case's file.
        fs::remove_all(profile("anna"));
        write(finance(), c.data);
        const auto read_answer = read_finance_data("anna", std::nullopt);
        ASSERT_EQ(read_answer.has_value(), c.accepted);
        // The file is put back to the default before writing, so a refused write can be seen to
        // leave it as it was.
        write(finance(), default_finance);
        const auto answer = write_finance_data("anna", c.data, std::nullopt);
        if (c.accepted) {
            ASSERT_TRUE(answer.has_value()) << answer.error();
            EXPECT_EQ(read_finance_data("anna", std::nullopt).value(), read_answer.value());
        } else {
            ASSERT_FALSE(answer.has_value());
            EXPECT_EQ(answer.error(), read_answer.error());  // the read's own message
            EXPECT_EQ(read(finance()), default_finance);
        }
    }
    // The parser's full message is passed on, including its position.
    EXPECT_EQ(write_finance_data("anna", R"(["\ud83d"])", std::nullopt).error(),
              "Failed to parse finance data: syntax error while parsing value - invalid string: surrogate "
              "U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '\"\\ud83d\"' at line 1 column 9");
    // Refused before anything is encrypted or created.
    protect("pw");
    EXPECT_TRUE(write_transaction_data("anna", R"(["\ud83d"])", "pw")
                    .error()
                    .starts_with("Failed to parse transaction data: "));
    EXPECT_TRUE(
        write_transaction_data("ny", "{", std::nullopt).error().starts_with("Failed to parse transaction data: "));
    EXPECT_FALSE(fs::exists(transactions()));
    EXPECT_FALSE(fs::exists(profile("ny")));
}

// Without a password the read and the write give the same error. A wrong password fails the read
// in decryption, while the write gives "Incorrect password". The stored file does not change. A
// missing document needs no password.
TEST_F(DocumentsTest, ProtectedProfileNeedsTheRightPassword) {
    protect("pw");
    write(finance(), crypto::encrypt_document(default_finance, "pw").value());
    const std::string stored = read(finance());
    EXPECT_EQ(read_finance_data("anna", std::nullopt).error(), required);
    EXPECT_EQ(read_finance_data("anna", "fel").error(), "Decryption failed - incorrect password");
    EXPECT_EQ(write_finance_data("anna", "{}", std::nullopt).error(), required);
    EXPECT_EQ(write_finance_data("anna", "{}", "fel").error(), "Incorrect password");
    EXPECT_EQ(read(finance()), stored);
    EXPECT_EQ(read_finance_data("anna", "pw").value(), default_finance);
    EXPECT_EQ(read_transaction_data("anna", std::nullopt).value(),
              default_transactions);  // no file: no password needed
}

// A protected write encrypts the text as sent. A read then migrates it and stores the migrated
// text encrypted again, so the stored bytes change.
TEST_F(DocumentsTest, ProtectedWritesAreEncryptedAndMigrationsEncryptedAgain) {
    protect("pw");
    ASSERT_TRUE(write_transaction_data("anna", R"({"categories": []})", "pw").has_value());
    EXPECT_EQ(crypto::decrypt_document(read(transactions()), "pw").value(), R"({"categories": []})");
    const std::string before = read(transactions());
    EXPECT_EQ(read_transaction_data("anna", "pw").value(), R"({"data":{"categories":[]},"version":1})");
    EXPECT_NE(read(transactions()), before);
    EXPECT_EQ(crypto::decrypt_document(read(transactions()), "pw").value(),
              R"({"data":{"categories":[]},"version":1})");
}

// A plain file in a protected profile goes to the decoder of the encrypted form, which refuses it;
// the file is not rewritten.
TEST_F(DocumentsTest, ProtectedProfileWithAPlainFileFailsInTheDecoder) {
    protect("pw");
    write(finance(), default_finance);
    EXPECT_EQ(read_finance_data("anna", "pw").error(), "Invalid symbol 123, offset 0.");
    EXPECT_EQ(read(finance()), default_finance);
}

// The stored array is an older form, so the read migrates it and writes it back. The migrated text
// is larger than the 8192-byte file size limit, so the write fails with EFBIG's message and that
// failure becomes the answer. The limit ends with its scope before the file is checked.
TEST_F(DocumentsTest, AFailedWriteBackIsTheAnswerAndLeavesTheFile) {
    const std::string stored = "[\"" + std::string(10000, 'x') + "\"]";
    write(finance(), stored);
    Result<std::string> answer;
    {
        testing::FileSizeLimit limit(8192);
        answer = read_finance_data("anna", std::nullopt);
    }
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error(), "File too large (os error 27)");
    EXPECT_EQ(read(finance()), stored);
}

// Commands answer JSON text, and their failures read as "rejected: " plus the message. A password
// must be a string or null, or be left out. A profile that gets a password later refuses reads
// without one, and after rename, list and delete the profile list is empty.
TEST_F(DocumentsTest, CommandsTakeAnOptionalPassword) {
    using testing::call;
    EXPECT_EQ(call("read_finance_data", R"({"userName": "anna"})"), Json(default_finance).dump());
    EXPECT_EQ(call("read_finance_data", R"({"userName": "anna", "password": null})"), Json(default_finance).dump());
    EXPECT_TRUE(call("read_finance_data", R"({"userName": "anna", "password": 5})")
                    .starts_with("rejected: invalid args `password`"));
    EXPECT_EQ(call("write_transaction_data", R"({"userName": "anna", "data": "[]"})"), "null");
    EXPECT_EQ(call("read_transaction_data", R"({"userName": "anna"})"), Json(R"({"data":[],"version":1})").dump());
    EXPECT_EQ(call("set_user_password", R"({"userName": "anna", "password": "pw"})"), "null");
    EXPECT_EQ(call("has_password", R"({"userName": "anna"})"), "true");
    EXPECT_EQ(call("verify_user_password", R"({"userName": "anna", "password": "pw"})"), "true");
    EXPECT_EQ(call("read_transaction_data", R"({"userName": "anna"})"), "rejected: " + required);
    EXPECT_EQ(call("change_user_password", R"({"userName": "anna", "currentPassword": "pw", "newPassword": "ny"})"),
              "null");
    EXPECT_EQ(call("remove_user_password", R"({"userName": "anna", "currentPassword": "ny"})"), "null");
    EXPECT_EQ(call("rename_user", R"({"oldName": "anna", "newName": "berit"})"), "null");
    EXPECT_EQ(call("list_users"), R"(["berit"])");
    EXPECT_EQ(call("delete_user", R"({"userName": "berit"})"), "null");
    EXPECT_EQ(call("list_users"), "[]");
}

}  // namespace
}  // namespace fickel::documents
