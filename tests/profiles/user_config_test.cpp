/*
 * Checks how a user's config record is turned into JSON text and back. Writing uses a fixed
 * four-line layout in record order. Reading accepts a missing or null hash, keys in any order and
 * unknown keys. It reports each missing, duplicate or mistyped field, and each syntax error, with
 * the line and column where it was found.
 */
#include <gtest/gtest.h>

#include "profiles/profiles.hpp"

namespace fickel::profiles {
namespace {

// A hash in its stored text form, used only as a value that must come back unchanged.
const std::string hash =
    "$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$ckg+rF93kKmOs27xCVC4dwGjRbW6yQ+j5DCyv8A23Y8";

TEST(UserConfigText, IsWrittenInFourLinesInRecordOrder) {
    // A default record has no hash, which is written as JSON null rather than as an empty string.
    EXPECT_EQ(user_config_to_json({}), "{\n  \"password_hash\": null,\n  \"encrypted\": false\n}");
    EXPECT_EQ(user_config_to_json({hash, true}), "{\n  \"password_hash\": \"" + hash + "\",\n  \"encrypted\": true\n}");
    // A quote and a backslash inside the hash are escaped, so the written text stays valid JSON.
    EXPECT_EQ(user_config_to_json({"a\"b\\c", true}),
              "{\n  \"password_hash\": \"a\\\"b\\\\c\",\n  \"encrypted\": true\n}");
}

TEST(UserConfigText, ReadsWhatItWrites) {
    // The third record shows that an empty hash is kept apart from no hash: both must read back as
    // written.
    for (const UserConfig& config : {UserConfig{}, UserConfig{hash, true}, UserConfig{"", false}}) {
        EXPECT_EQ(user_config_from_json(user_config_to_json(config)).value(), config);
    }
}

TEST(UserConfigText, ReadsOptionalHashAndIgnoresOtherKeys) {
    struct Case {
        std::string text;
        UserConfig config;
    };
    // Unknown keys are skipped whatever their value, even nested objects that reuse the record's
    // own field names, and even when an unknown key repeats.
    const Case cases[] = {
        {R"({"encrypted": false})", {}},
        {R"({"password_hash": null, "encrypted": false})", {}},
        {" \n{\"encrypted\":true,\"password_hash\":\"x\"}\n ", {"x", true}},
        {R"({"encrypted": false, "other": {"encrypted": 1, "password_hash": [1, {}]}, "other": 2})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto config = user_config_from_json(c.text);
        ASSERT_TRUE(config.has_value()) << config.error();
        EXPECT_EQ(*config, c.config);
    }
}

TEST(UserConfigText, ErrorsNameTheFieldAndThePlace) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Columns point at the last character read when the fault was found. In the first duplicate
    // case the second "encrypted" spans columns 21 to 31, so the error names column 31. A leading
    // UTF-8 byte-order mark is not skipped and fails as a syntax error at column 1.
    const Case cases[] = {
        {"{}", "missing field `encrypted` at line 1 column 2"},
        {R"({"password_hash": null})", "missing field `encrypted` at line 1 column 23"},
        {R"({"encrypted": true, "encrypted": false})", "duplicate field `encrypted` at line 1 column 31"},
        {R"({"password_hash": null, "password_hash" : "x", "encrypted": true})",
         "duplicate field `password_hash` at line 1 column 40"},
        {"{\n  \"encrypted\": false,\n  \"encrypted\": true\n}", "duplicate field `encrypted` at line 3 column 13"},
        {R"({"encrypted": "yes"})", "invalid type: string \"yes\", expected a boolean at line 1 column 19"},
        {R"({"encrypted": null})", "invalid type: null, expected a boolean at line 1 column 18"},
        {R"({"password_hash": 5, "encrypted": false})",
         "invalid type: integer `5`, expected a string at line 1 column 19"},
        {R"({"password_hash": 1.5})", "invalid type: floating point `1.5`, expected a string at line 1 column 21"},
        {R"({"encrypted": [true]})", "invalid type: sequence, expected a boolean at line 1 column 14"},
        {"[]", "invalid type: sequence, expected struct UserConfig at line 1 column 0"},
        {"null", "invalid type: null, expected struct UserConfig at line 1 column 4"},
        {"\xEF\xBB\xBF{\"encrypted\": false}", "expected value at line 1 column 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto config = user_config_from_json(c.text);
        ASSERT_FALSE(config.has_value());
        EXPECT_EQ(config.error(), c.error);
    }
}

TEST(UserConfigText, SyntaxErrorsEndWithTheirPosition) {
    struct Case {
        std::string text;
        std::string ending;
    };
    // Only the position suffix is fixed here; the wording before it is left to the parser.
    const Case cases[] = {
        {"", " at line 1 column 0"},
        {"{\"encrypted\": false} x", " at line 1 column 22"},
        {"{\"encrypted\": false,}", " at line 1 column 21"},
        {"{\n\"encrypted\": tru}", " at line 2 column 17"},
        {"{\"x\": " + std::string(200, '[') + std::string(200, ']') + ", \"encrypted\": false}",
         " at line 1 column 133"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto config = user_config_from_json(c.text);
        ASSERT_FALSE(config.has_value());
        EXPECT_TRUE(config.error().ends_with(c.ending)) << config.error();
        // The message must carry text before the position, not the position alone.
        EXPECT_GT(config.error().size(), c.ending.size()) << config.error();
    }
}

}  // namespace
}  // namespace fickel::profiles
