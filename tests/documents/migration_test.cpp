#include <gtest/gtest.h>

#include "documents/documents.hpp"

namespace fickel::documents {
namespace {

struct Case {
    std::string stored;
    std::string migrated;
};

void expect_migrations(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto finance = migrate_finance_data(c.stored);
        ASSERT_TRUE(finance.has_value()) << finance.error();
        EXPECT_EQ(*finance, c.migrated);
        EXPECT_EQ(migrate_transaction_data(c.stored).value(), c.migrated);
    }
}

TEST(Migration, WrapsAValueWithoutEnvelopeWithSortedKeys) {
    expect_migrations({
        {R"({"accounts":[],"balances":[],"snapshots":[]})", R"({"data":{"accounts":[],"balances":[],"snapshots":[]},"version":1})"},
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
        {R"({"version": 2, "data": {"b": 1, "a": [{"d": 1, "c": 2}]}})", R"({"data":{"a":[{"c":2,"d":1}],"b":1},"version":2})"},
        {R"({"version": -1})", R"({"version":-1})"},
        {R"({"version": null})", R"({"version":null})"},
        {R"({"data": 1, "version": 1.0})", R"({"data":1,"version":1.0})"},
        {R"({"data": 1, "version": 1e0})", R"({"data":1,"version":1.0})"},
    });
}

TEST(Migration, KeepsValuesExactly) {
    expect_migrations({
        {R"({"big":12345678901234567890,"neg":-9007199254740993,"namn":"Lön \"citat\" ✓"})",
         R"({"data":{"big":12345678901234567890,"namn":"Lön \"citat\" ✓","neg":-9007199254740993},"version":1})"},
        {R"({"a":1,"a":2})", R"({"data":{"a":2},"version":1})"},
        {R"({"amount":-1250.5,"tiny":0.1})", R"({"data":{"amount":-1250.5,"tiny":0.1},"version":1})"},
    });
}

TEST(Migration, UnparsableTextAnswersTheReadersMessage) {
    struct Failure {
        std::string stored;
        std::string ending;
    };
    const Failure failures[] = {
        {"", " at line 1 column 0"},
        {"not json", " at line 1 column 2"},
        {"{\"version\":1} x", " at line 1 column 15"},
        {"{\n  \"a\": tru}", " at line 2 column 11"},
        {std::string(200, '['), " at line 1 column 128"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.stored);
        auto finance = migrate_finance_data(f.stored);
        ASSERT_FALSE(finance.has_value());
        EXPECT_TRUE(finance.error().starts_with("Failed to parse finance data: ")) << finance.error();
        EXPECT_TRUE(finance.error().ends_with(f.ending)) << finance.error();
        auto transactions = migrate_transaction_data(f.stored);
        ASSERT_FALSE(transactions.has_value());
        EXPECT_EQ(transactions.error(), "Failed to parse transaction data: " +
                                            finance.error().substr(std::string("Failed to parse finance data: ").size()));
    }
}

TEST(MigrateV0ToV1, WrapsOnlyValuesWithoutVersionKey) {
    using json::Json;
    EXPECT_EQ(migrate_v0_to_v1(Json::parse(R"({"version":"x","a":1})")), Json::parse(R"({"version":"x","a":1})"));
    EXPECT_EQ(migrate_v0_to_v1(Json::parse(R"({"a":1})")), Json::parse(R"({"version":1,"data":{"a":1}})"));
    EXPECT_EQ(migrate_v0_to_v1(Json::parse("[]")), Json::parse(R"({"version":1,"data":[]})"));
}

}  // namespace
}  // namespace fickel::documents
