#include <fstream>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "crypto/argon2id.hpp"
#include "crypto/crypto.hpp"

namespace fickel::crypto {
namespace {

// Made by tests/data/make_known_answers.py with an independent implementation.
nlohmann::json known_answers() {
    std::ifstream file(FICKEL_TEST_DATA "/known_answers.json");
    return nlohmann::json::parse(file);
}

TEST(HashPassword, GivesThePhcFormWithAFreshSalt) {
    const std::regex form(R"(\$argon2id\$v=19\$m=19456,t=2,p=1\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43})");
    const std::string first = hash_password("hemligt").value();
    const std::string second = hash_password("hemligt").value();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(first, second);
    EXPECT_TRUE(verify_password("hemligt", first).value());
    EXPECT_TRUE(verify_password("hemligt", second).value());
    EXPECT_FALSE(verify_password("Hemligt", first).value());
}

TEST(HashPassword, EmptyAndNonAsciiPasswordsWork) {
    for (std::string password : {"", "lösenord ✓"}) {
        const std::string hash = hash_password(password).value();
        EXPECT_TRUE(verify_password(password, hash).value());
        EXPECT_FALSE(verify_password(password + "x", hash).value());
    }
}

TEST(VerifyPassword, MatchesAHashMadeElsewhere) {
    const auto answers = known_answers();
    const std::string phc = answers["phc"];
    EXPECT_TRUE(verify_password(answers["hash_password"].get<std::string>(), phc).value());
    EXPECT_FALSE(verify_password("fel", phc).value());
}

TEST(VerifyPassword, UnreadableStringsAnswerTheReadersText) {
    const std::string phc = known_answers()["phc"];
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "password hash string missing field"},
        {"argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA", "password hash string missing field"},
        {phc + "$more", "password hash string contains trailing data"},
        {"$argon2id$v=x9$m=19456", "invalid algorithm version"},
        {"$argon2id$v=019$m=19456", "invalid algorithm version"},
        {"$argon2id$v=19$m=1,m=2$c2FsdHNhbHRzYWx0c2FsdA", "duplicate parameter"},
        {"$Argon2id$v=19", "invalid parameter name"},
        {"$", "invalid parameter name"},
        {"$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$not*base64", "invalid Base64 encoding"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto verified = verify_password("hemligt", c.text);
        ASSERT_FALSE(verified.has_value());
        EXPECT_EQ(verified.error(), c.error);
    }
}

// Each string is the right one for the password but for one thing.
TEST(VerifyPassword, ReadableStringsThatCannotBeComputedOrDifferAreAMismatch) {
    const std::string phc = known_answers()["phc"];
    const std::string hash = phc.substr(phc.rfind('$'));
    const std::string salt_and_hash = "$c2FsdHNhbHRzYWx0c2FsdA" + hash;
    // The 43 characters of the 32 bytes with one character changed; the last one also holds
    // two unused bits, so the one before it is the last that reaches the last bytes.
    const auto hash_changed_at = [&](std::size_t index) {
        std::string changed = phc;
        char& c = changed[phc.rfind('$') + 1 + index];
        c = c == 'A' ? 'B' : 'A';
        return changed;
    };
    ASSERT_TRUE(verify_password("hemligt", "$argon2id$v=19$m=19456,t=2,p=1" + salt_and_hash).value());
    for (const std::string& text : {
             "$argon2i$v=19$m=19456,t=2,p=1" + salt_and_hash,   // another algorithm
             "$argon2id$v=19$m=19456,t=3,p=1" + salt_and_hash,  // other parameters
             "$argon2id$v=17$m=19456,t=2,p=1" + salt_and_hash,  // unknown version
             "$argon2id$v=19$m=19456,t=2,p=1,x=1" + salt_and_hash,
             std::string("$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA"),  // no hash
             // a number with a leading zero is no number of the form
             "$argon2id$v=19$m=019456,t=2,p=1" + salt_and_hash,
             "$argon2id$v=19$m=19456,t=02,p=1" + salt_and_hash,
             // a stored hash that differs in its first or its last bytes
             hash_changed_at(0),
             hash_changed_at(41),
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(verify_password("hemligt", text).value());
    }
}

// A matching PHC string for the password under these parameters.
std::string phc_for(std::string_view password, std::uint32_t memory_kib, std::uint32_t passes, std::uint32_t lanes) {
    const std::string salt = "saltsaltsaltsalt";
    const std::string hash = argon2id(password, salt, 32, {memory_kib, passes, lanes}).value();
    return "$argon2id$v=19$m=" + std::to_string(memory_kib) + ",t=" + std::to_string(passes) +
           ",p=" + std::to_string(lanes) + "$" + encode_base64(salt, Padding::None) + "$" +
           encode_base64(hash, Padding::None);
}

TEST(VerifyPassword, AStoredHashThatCostsFarMoreThanTheProgramsOwnNeverMatches) {
    EXPECT_TRUE(verify_password("pw", phc_for("pw", 19456, 2, 1)).value());
    EXPECT_TRUE(verify_password("pw", phc_for("pw", 128, 1, 16)).value());
    EXPECT_FALSE(verify_password("pw", phc_for("pw", 136, 1, 17)).value());
    // Checked as stored, either would block the program for minutes.
    const std::string salt_and_hash = "$c2FsdHNhbHRzYWx0c2FsdA$" + std::string(43, 'A');
    EXPECT_FALSE(verify_password("pw", "$argon2id$v=19$m=19456,t=4294967295,p=1" + salt_and_hash).value());
    EXPECT_FALSE(verify_password("pw", "$argon2id$v=19$m=4194304,t=1,p=1" + salt_and_hash).value());
}

}  // namespace
}  // namespace fickel::crypto
