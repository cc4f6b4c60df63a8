/*
 * Reads and writes a profile's finance and transaction documents through one read path and one
 * write path, with a DocumentKind record supplying the file name, the text for a missing file and
 * the parse-failure prefix. A write first checks that the text would pass the read's UTF-8 and
 * migration checks, then stores it, encrypting with the password when the profile's config says
 * the profile is encrypted. A read returns the default for a missing file, decrypts when needed,
 * migrates older formats and writes the migrated text back, so later reads find it current.
 */
#include "documents/documents.hpp"

#include <filesystem>

#include "crypto/crypto.hpp"
#include "documents/migration.hpp"
#include "platform/platform.hpp"
#include "profiles/passwords.hpp"
#include "profiles/profiles.hpp"
#include "text/text.hpp"

namespace fickel::documents {

namespace fs = std::filesystem;

namespace {

// What tells the two documents apart.
struct DocumentKind {
    std::string_view file_name;
    // Returned when the file does not exist yet; it is already at version 1, so migration leaves
    // it as it is.
    std::string_view default_document;
    // Put before the reader's own message when the text cannot be parsed.
    std::string_view parse_failure;
};

constexpr DocumentKind finance{profiles::finance_file_name,
                               R"({"version":1,"data":{"accounts":[],"balances":[],"snapshots":[]}})",
                               finance_parse_failure};
constexpr DocumentKind transactions{profiles::transaction_file_name,
                                    R"({"version":1,"data":{"accounts":[],"transactions":[],"categories":[]}})",
                                    transaction_parse_failure};

const std::string password_required = "Password required for encrypted user";

// The profile directory, created on demand, with an interrupted password change settled
// before the document is touched.
Result<fs::path> profile_dir(const std::string& name) { return profiles::open_user_dir(name); }

// For an encrypted profile a password must be given, and when the config holds a hash the password
// must match it before anything is encrypted; without a stored hash, any given password is used.
Result<void> store_document(const DocumentKind& kind, const std::string& name, const std::string& data,
                            const std::optional<std::string>& password) {
    auto dir = profile_dir(name);
    if (!dir) return fail(dir);
    auto config = profiles::load_user_config(name);
    if (!config) return fail(config);

    if (!config->encrypted) return platform::replace_file(*dir / kind.file_name, data, platform::NewFileMode::Private);
    if (!password) return fail(password_required);
    if (config->password_hash) {
        auto matches = crypto::verify_password(*password, *config->password_hash);
        // An error from the verification itself is passed on as it is, while a plain false answer
        // becomes the incorrect-password error.
        if (!matches) return fail(matches);
        if (!*matches) return fail(profiles::incorrect_password);
    }
    auto encrypted = crypto::encrypt_document(data, *password);
    if (!encrypted) return fail(encrypted);
    return platform::replace_file(*dir / kind.file_name, *encrypted, platform::NewFileMode::Private);
}

// A text the read would refuse is never stored: it would lock the document away.
Result<void> check_readable(const DocumentKind& kind, const std::string& data) {
    if (!text::check_utf8(data)) return fail("stream did not contain valid UTF-8");
    // Runs the same migration the read runs and discards its text; only a parse or serialization
    // failure matters here.
    auto migrated = migrated_text(data, kind.parse_failure);
    if (!migrated) return fail(migrated);
    return {};
}

Result<void> write_document(const DocumentKind& kind, const std::string& name, const std::string& data,
                            const std::optional<std::string>& password) {
    // A failure to resolve the profile's directory is reported ahead of any complaint about the
    // text.
    if (auto dir = profiles::user_dir(name); !dir) return fail(dir);
    if (auto readable = check_readable(kind, data); !readable) return fail(readable);
    // The text is stored as given, not migrated; an older-format text is accepted here and brought
    // up to date on its next read.
    return store_document(kind, name, data, password);
}

Result<std::string> read_document(const DocumentKind& kind, const std::string& name,
                                  const std::optional<std::string>& password) {
    auto dir = profile_dir(name);
    if (!dir) return fail(dir);
    const fs::path path = *dir / kind.file_name;
    // No config is loaded on this path, so a missing document reads as the default even without a
    // password, and nothing is written.
    if (!platform::path_exists(path)) return std::string(kind.default_document);
    auto text = platform::read_text_file(path);
    if (!text) return fail(text);
    auto config = profiles::load_user_config(name);
    if (!config) return fail(config);
    if (config->encrypted) {
        if (!password) return fail(password_required);
        text = crypto::decrypt_document(*text, *password);
        if (!text) return fail(text);
    }
    auto migrated = migrated_text(*text, kind.parse_failure);
    if (!migrated) return fail(migrated);
    // The text is current, so it is returned exactly as read or decrypted.
    if (!*migrated) return text;
    // The write-back happens only when migration changed the text, using the same password; for
    // example {"accounts":[]} becomes {"data":{"accounts":[]},"version":1}, with sorted keys, and
    // a failed store fails the whole read.
    if (**migrated != *text) {
        if (auto written = store_document(kind, name, **migrated, password); !written) return fail(written);
    }
    return std::move(**migrated);
}

}  // namespace

// Each public call only chooses the document kind.
Result<std::string> read_finance_data(const std::string& name, const std::optional<std::string>& password) {
    return read_document(finance, name, password);
}

Result<void> write_finance_data(const std::string& name, const std::string& data,
                                const std::optional<std::string>& password) {
    return write_document(finance, name, data, password);
}

Result<std::string> read_transaction_data(const std::string& name, const std::optional<std::string>& password) {
    return read_document(transactions, name, password);
}

Result<void> write_transaction_data(const std::string& name, const std::string& data,
                                    const std::optional<std::string>& password) {
    return write_document(transactions, name, data, password);
}

}  // namespace fickel::documents
