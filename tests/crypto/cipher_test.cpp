/*
 * Tests encrypt_document and decrypt_document. Stored texts are single-line, padded base64 of the
 * plaintext plus 44 bytes, and differ on each call. Decryption refuses a wrong password, damaged
 * or short data, a trailing line break and plaintext that is not UTF-8, each with a fixed message.
 * A fixture read from known_answers.json pins the stored format.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "crypto/crypto.hpp"

namespace fickel::crypto {
namespace {

const std::string wrong_password = "Decryption failed - incorrect password";

// A stored text that decodes to the given number of bytes.
std::string stored_of_length(std::size_t bytes) { return encode_base64(std::string(bytes, '\x5a'), Padding::Required); }

TEST(DocumentCipher, RoundTripsTextsOfEveryKind) {
    for (const std::string& text :
         {std::string(), std::string("{}"), std::string("Lön, Återbetalning ✓"), std::string(100000, 'x')}) {
        auto stored = encrypt_document(text, "pw").value();
        // Base64 of 44 + n bytes takes 4 * ceil((44 + n) / 3) characters. For the empty text that
        // is 4 * 15 = 60.
        EXPECT_EQ(stored.size(), 4 * ((44 + text.size() + 2) / 3));
        EXPECT_EQ(stored.find_first_of("\r\n "), std::string::npos);
        EXPECT_EQ(decrypt_document(stored, "pw").value(), text);
    }
}

TEST(DocumentCipher, EmptyDocumentGivesSixtyCharacters) {
    EXPECT_EQ(encrypt_document("", "pw").value().size(), 60u);
    EXPECT_EQ(decode_base64(encrypt_document("", "pw").value(), Padding::Required).value().size(), 44u);
}

TEST(DocumentCipher, SameTextTwiceGivesDifferentStoredTexts) {
    const std::string first = encrypt_document("{\"version\":1}", "pw").value();
    const std::string second = encrypt_document("{\"version\":1}", "pw").value();
    EXPECT_NE(first, second);
    EXPECT_EQ(decrypt_document(first, "pw").value(), "{\"version\":1}");
    EXPECT_EQ(decrypt_document(second, "pw").value(), "{\"version\":1}");
}

TEST(DocumentCipher, WrongPasswordOrDamagedDataIsRefused) {
    std::string stored = encrypt_document("hemlig text", "rätt").value();
    EXPECT_EQ(decrypt_document(stored, "fel").error(), wrong_password);
    EXPECT_EQ(decrypt_document(stored, "").error(), wrong_password);
    std::string bytes = decode_base64(stored, Padding::Required).value();
    // Flipping one bit inside the data gives the same message as a wrong password, so damage and a
    // wrong password cannot be told apart.
    bytes[30] ^= 1;
    EXPECT_EQ(decrypt_document(encode_base64(bytes, Padding::Required), "rätt").error(), wrong_password);
}

TEST(DocumentCipher, ShortDataIsInvalidOrFailsAuthentication) {
    EXPECT_EQ(decrypt_document("", "pw").error(), "Invalid encrypted data");
    // Below 28 decoded bytes the data is refused as invalid; from 28 up to 43, still shorter than
    // the 44 an empty document gives, it fails as a wrong password.
    EXPECT_EQ(decrypt_document(stored_of_length(27), "pw").error(), "Invalid encrypted data");
    for (std::size_t length = 28; length <= 43; ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(decrypt_document(stored_of_length(length), "pw").error(), wrong_password);
    }
}

TEST(DocumentCipher, TrailingLineBreakFailsInTheDecoder) {
    const std::string stored = encrypt_document("abc", "pw").value();
    // The decoder's offset is the index of the added '\n', which equals the stored length.
    EXPECT_EQ(decrypt_document(stored + "\n", "pw").error(),
              "Invalid symbol 10, offset " + std::to_string(stored.size()) + ".");
}

TEST(DocumentCipher, PlainBytesThatAreNotUtf8AnswerTheCheckersText) {
    const std::string stored = encrypt_document("ok\xC3", "pw").value();
    EXPECT_EQ(decrypt_document(stored, "pw").error(), "incomplete utf-8 byte sequence from index 2");
}

TEST(DocumentCipher, DecryptsAFixtureMadeElsewhere) {
    std::ifstream file(FICKEL_TEST_DATA "/known_answers.json");
    const auto answers = nlohmann::json::parse(file);
    const std::string stored = answers["stored"];
    EXPECT_EQ(decrypt_document(stored, answers["password"].get<std::string>()).value(),
              answers["plain"].get<std::string>());
    EXPECT_EQ(decrypt_document(stored, "lösenord 124").error(), wrong_password);
}

}  // namespace
}  // namespace fickel::crypto
