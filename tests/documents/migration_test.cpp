/*
 * Pins down how migrate_finance_data and migrate_transaction_data bring a stored text into the
 * versioned envelope form. A value with no version key is wrapped as data under version 1 and
 * rewritten compactly with sorted keys. A document whose version is the integer 1 comes back byte
 * for byte. Any other version keeps its structure but is rewritten compactly. A text the reader
 * refuses fails with the reader's own message, line and column, behind a prefix naming the kind of
 * data. The two functions differ only in that prefix, and migrate_v0_to_v1 is checked on parsed
 * values.
 */
#include <gtest/gtest.h>

#include "documents/documents.hpp"

namespace fickel::documents {
namespace {

using namespace std::string_literals;

// One expectation: a stored text and the exact text both migrations must return for it.
struct Case {
    std::string stored;
    std::string migrated;
};

// Demands the same output from both migrations. The finance result is asserted first so that a
// failure prints its error text instead of comparing a missing value.
void expect_migrations(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        // Labels any failure with the stored text, so the failing case can be told apart inside
        // the loop.
        SCOPED_TRACE(c.stored);
        auto finance = migrate_finance_data(c.stored);
        ASSERT_TRUE(finance.has_value()) << finance.error();
        EXPECT_EQ(*finance, c.migrated);
        EXPECT_EQ(migrate_transaction_data(c.stored).value(), c.migrated);
    }
}

// Values without a version key are wrapped whatever their JSON type. In the second case the
// input's whitespace is dropped and keys are reordered at every level: snapshots before accounts
// comes out accounts first, and id before date inside the snapshot comes out date first.
TEST(Migration, WrapsAValueWithoutEnvelopeWithSortedKeys) {
    expect_migrations({
        {R"({"accounts":[],"balances":[],"snapshots":[]})",
         R"({"data":{"accounts":[],"balances":[],"snapshots":[]},"version":1})"},
        {"{\n  \"snapshots\": [{\"id\": \"s\", \"date\": \"2024-01-05\"}],\n  \"accounts\": []\n}",
         R"({"data":{"accounts":[],"snapshots":[{"date":"2024-01-05","id":"s"}]},"version":1})"},
        {"[1, 2]", R"({"data":[1,2],"version":1})"},
        {R"("text")", R"({"data":"text","version":1})"},
        {"42", R"({"data":42,"version":1})"},
        {"true", R"({"data":true,"version":1})"},
        {"null", R"({"data":null,"version":1})"},
        {"{}", R"({"data":{},"version":1})"},
    });
}

// The integer version 1 marks a current document, returned untouched with its indentation,
// unsorted keys, surrounding whitespace, missing data key and extra keys.
TEST(Migration, CurrentVersionComesBackByteForByte) {
    for (const std::string& stored : {
             std::string("{\n  \"version\": 1,\n  \"data\": {\"b\": 1, \"a\": 2}\n}"),
             std::string(" {\"version\":1} \n"),
             std::string(R"({"data":[],"version":1,"extra":{"z":0,"a":0}})"),
         }) {
        EXPECT_EQ(migrate_finance_data(stored).value(), stored);
    }
}

TEST(Migration, OtherVersionsKeepTheirStructureButAreRewrittenCompactly) {
    expect_migrations({
        {R"({"version": 0, "data": {"b": 1, "a": 2}})", R"({"data":{"a":2,"b":1},"version":0})"},
        {R"({"version": "1", "z": 1})", R"({"version":"1","z":1})"},
        {R"({"version": 2, "data": {"b": 1, "a": [{"d": 1, "c": 2}]}})",
         R"({"data":{"a":[{"c":2,"d":1}],"b":1},"version":2})"},
        {R"({"version": -1})", R"({"version":-1})"},
        {R"({"version": null})", R"({"version":null})"},
        {R"({"data": 1, "version": 1.0})", R"({"data":1,"version":1.0})"},
        {R"({"data": 1, "version": 1e0})", R"({"data":1,"version":1.0})"},
    });
}

// Rewriting must keep every digit of integers too long for common fixed-width types, keep
// non-ASCII text and escaped quotes, write decimals as given, and keep only the last of duplicate
// keys.
TEST(Migration, KeepsValuesExactly) {
    expect_migrations({
        {R"({"big":12345678901234567890,"neg":-9007199254740993,"namn":"Lön \"citat\" ✓"})",
         R"({"data":{"big":12345678901234567890,"namn":"Lön \"citat\" ✓","neg":-9007199254740993},"version":1})"},
        {R"({"a":1,"a":2})", R"({"data":{"a":2},"version":1})"},
        {R"({"amount":-1250.5,"tiny":0.1})", R"({"data":{"amount":-1250.5,"tiny":0.1},"version":1})"},
    });
}

// A refused text's error must end with the reader's position. The transaction error must equal the
// finance error with only the prefix swapped, which ties both functions to one reader.
TEST(Migration, UnparsableTextAnswersTheReadersMessage) {
    // Only the ending of each message is fixed here; the wording before the position is left to
    // the reader.
    struct Failure {
        std::string stored;
        std::string ending;
    };
    // Columns count characters read up to the fault. The empty text fails at column 0, and
    // "{\"version\":1} x" fails at 15: thirteen characters, a space, then the x. The NUL after the
    // 15-character object fails at column 16, so bytes after a complete value are read, not
    // ignored. 200 opening brackets fail at column 128, the 128th nesting level.
    const Failure failures[] = {
        {"", " at line 1 column 0"},
        {"not json", " at line 1 column 2"},
        {"{\"version\":1} x", " at line 1 column 15"},
        {"{\n  \"a\": tru}", " at line 2 column 11"},
        {std::string(200, '['), " at line 1 column 128"},
        {"{\"accounts\":[]}\0"s, " at line 1 column 16"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.stored);
        auto finance = migrate_finance_data(f.stored);
        ASSERT_FALSE(finance.has_value());
        EXPECT_TRUE(finance.error().starts_with("Failed to parse finance data: ")) << finance.error();
        EXPECT_TRUE(finance.error().ends_with(f.ending)) << finance.error();
        auto transactions = migrate_transaction_data(f.stored);
        ASSERT_FALSE(transactions.has_value());
        // Strips the finance prefix from the finance error and attaches the transaction one, so
        // the rest of both messages must match exactly.
        EXPECT_EQ(transactions.error(),
                  "Failed to parse transaction data: " +
                      finance.error().substr(std::string("Failed to parse finance data: ").size()));
    }
}

// A document that says it is current is still read in full where it matters: any fault
// further on fails with the reader's own message, line and column.
TEST(Migration, CurrentVersionWithAFaultFurtherOnFailsAsTheReaderSays) {
    // The object is one level and the 127 arrays make 128. The 20-character prefix puts the 127th
    // bracket at column 20 + 127 = 147, where the recursion limit is reported.
    const std::string nested_too_deep = R"({"version":1,"data":)" + std::string(127, '[') + std::string(127, ']') + "}";
    struct Failure {
        std::string stored;
        std::string message;
    };
    // Every fault sits after the version, so a quick look at version 1 must not skip reading the
    // rest. Each message is matched whole.
    const Failure failures[] = {
        {R"({"version":1,"data":[1,]})",
         "syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal at line 1 column 24"},
        {"{\n  \"version\": 1,\n  \"data\": {\"a\": tru}\n}",
         "syntax error while parsing value - invalid literal; last read: '\"a\": tru}' at line 3 column 20"},
        {R"({"version":1,"data":"\ud800"})",
         "syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; "
         "last read: '\"\\ud800\"' at line 1 column 28"},
        {R"({"version":1,"data":"\udc00\ud800"})",
         "syntax error while parsing value - invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF; "
         "last read: '\"\\udc00' at line 1 column 27"},
        {R"({"version":1,"data":1e400})", "number overflow parsing '1e400' at line 1 column 26"},
        {"{\"version\":1,\"data\":\"\xC3(\"}",
         "syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\xC3(' at line 1 column 23"},
        {"{\"version\":1,\"data\":\"\x01\"}",
         "syntax error while parsing value - invalid string: control character U+0001 (SOH) must be escaped to \\u0001; "
         "last read: '\"<U+0001>' at line 1 column 22"},
        {"\xEF\xBB\xBF{\"version\":1}", "expected value at line 1 column 1"},
        {"{\"version\":1,\"data\":{}}\0garbage"s, "unexpected NUL byte; expected end of input at line 1 column 24"},
        {"{\"version\":1}\n\0"s, "unexpected NUL byte; expected end of input at line 2 column 1"},
        {nested_too_deep, "recursion limit exceeded at line 1 column 147"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.stored);
        auto finance = migrate_finance_data(f.stored);
        ASSERT_FALSE(finance.has_value());
        EXPECT_EQ(finance.error(), "Failed to parse finance data: " + f.message);
    }
}

// Where the quick pass and the reader part ways, the reader decides.
TEST(Migration, CurrentVersionAtTheEdgesOfTheReader) {
    // Here 126 arrays inside the object make 127 levels, one fewer than the depth that fails
    // above, so this text must pass unchanged.
    const std::string deepest = R"({"version":1,"data":)" + std::string(126, '[') + std::string(126, ']') + "}";
    // Cases a shallow look could misjudge all count as current and come back byte for byte. They
    // cover numbers too long for fixed-width types, a key spelled with an escape, a NUL escape
    // beside a surrogate pair, and a duplicate version whose last value is 1.
    for (const std::string& stored : {
             deepest,
             std::string(R"({"version":1,"data":{"big":123456789012345678901234567890,"neg":-99999999999999999999}})"),
             std::string(R"({"vers\u0069on":1,"data":"\u0000\ud83d\ude00"})"),
             std::string(R"({"version":2,"version":1})"),
         }) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(migrate_finance_data(stored).value(), stored);
    }
    // The reverse case: a later duplicate of 0 overrides the first version, so the document is not
    // current and is rewritten compactly.
    expect_migrations({{R"({"version":1,"data":[],"version":0})", R"({"data":[],"version":0})"}});
}

// An object holding a version key of any type is returned as it is. An object or array without one
// is wrapped as data under version 1.
TEST(MigrateV0ToV1, WrapsOnlyValuesWithoutVersionKey) {
    EXPECT_EQ(migrate_v0_to_v1(Json::parse(R"({"version":"x","a":1})")), Json::parse(R"({"version":"x","a":1})"));
    EXPECT_EQ(migrate_v0_to_v1(Json::parse(R"({"a":1})")), Json::parse(R"({"version":1,"data":{"a":1}})"));
    EXPECT_EQ(migrate_v0_to_v1(Json::parse("[]")), Json::parse(R"({"version":1,"data":[]})"));
}

}  // namespace
}  // namespace fickel::documents
