/*
 * Each password command reads the profile's settings, checks the current password against the
 * stored hash where the command needs one, and hashes the new password. It then converts every
 * existing document in memory through a conversion function: encrypt, decrypt then encrypt, or
 * decrypt. Only then does it hand the new texts and the new config.json text to
 * commit_protection_change, which replaces them together. A wrong password, a failed hash or a
 * document that will not convert ends the command before any file is written. The profile is
 * settled before it is read: by open_user_dir in set_user_password, and by load_user_config in the
 * others.
 */
#include "profiles/passwords.hpp"

#include <functional>
#include <vector>

#include "crypto/crypto.hpp"
#include "logging/logging.hpp"
#include "platform/platform.hpp"
#include "profiles/commit.hpp"
#include "profiles/profiles.hpp"

namespace fickel::profiles {

namespace fs = std::filesystem;

namespace {

using Convert = std::function<Result<std::string>(const std::string&)>;

// Reads and converts every existing document in memory before any file changes. Only
// regular files: the change puts a file of the profile's own in place of the name, so
// through a link the old text would stay behind wherever the link points.
Result<std::vector<DocumentChange>> prepare_documents(const fs::path& dir, const Convert& convert) {
    std::vector<DocumentChange> changes;
    for (std::string_view file_name : document_file_names) {
        const fs::path path = dir / file_name;
        const platform::Found found = platform::found_at(path);
        // A document that does not exist yet is left out, so the change covers only the documents
        // the profile holds.
        if (found == platform::Found::Nothing) continue;
        if (found == platform::Found::SomethingElse) return fail("Not a regular file: " + path.string());
        auto old_text = platform::read_text_file(path);
        if (!old_text) return fail(old_text);
        // A failed conversion, such as a decrypt with the wrong password, returns here before
        // anything is staged or written.
        auto new_text = convert(*old_text);
        if (!new_text) return fail(new_text);
        changes.push_back({file_name, std::move(*old_text), std::move(*new_text)});
    }
    return changes;
}

// Whether the password matches the stored hash; a profile without one cannot be changed.
Result<bool> matches_current_password(const UserConfig& config, const std::string& password) {
    if (!config.password_hash) return fail("User has no password set");
    return crypto::verify_password(password, *config.password_hash);
}

}  // namespace

Result<void> set_user_password(const std::string& name, const std::string& password) {
    auto dir = open_user_dir(name);
    if (!dir) return fail(dir);
    auto config = load_user_config(name);
    if (!config) return fail(config);
    // This command checks the encrypted flag, while change and remove check the stored hash
    // instead.
    if (config->encrypted) return fail("User already has a password. Use change_password instead.");
    auto hash = crypto::hash_password(password);
    if (!hash) return fail(hash);

    auto changes =
        prepare_documents(*dir, [&](const std::string& text) { return crypto::encrypt_document(text, password); });
    if (!changes) return fail(changes);
    // The new config.json holds the hash and encrypted true; commit_protection_change writes it
    // after the documents.
    if (auto stored = commit_protection_change(*dir, *changes, user_config_to_json({*hash, true})); !stored) {
        return fail(stored);
    }
    logging::info("Password set for user: " + name);
    return {};
}

Result<void> change_user_password(const std::string& name, const std::string& current_password,
                                  const std::string& new_password) {
    auto config = load_user_config(name);
    if (!config) return fail(config);
    auto matches = matches_current_password(*config, current_password);
    if (!matches) return fail(matches);
    // A check that ran and did not match is logged and answered with incorrect_password; a check
    // that could not run returns its own error above.
    if (!*matches) {
        logging::warn("Failed password change attempt for user: " + name);
        return fail(incorrect_password);
    }
    auto hash = crypto::hash_password(new_password);
    if (!hash) return fail(hash);

    auto dir = user_dir(name);
    if (!dir) return fail(dir);
    // Each document is decrypted with the current password and encrypted again with the new one,
    // so a document that does not open with the current password stops the change.
    auto changes = prepare_documents(*dir, [&](const std::string& text) -> Result<std::string> {
        auto plain = crypto::decrypt_document(text, current_password);
        if (!plain) return fail(plain);
        return crypto::encrypt_document(*plain, new_password);
    });
    if (!changes) return fail(changes);
    if (auto stored = commit_protection_change(*dir, *changes, user_config_to_json({*hash, true})); !stored) {
        return fail(stored);
    }
    logging::info("Password changed for user: " + name);
    return {};
}

Result<void> remove_user_password(const std::string& name, const std::string& current_password) {
    auto config = load_user_config(name);
    if (!config) return fail(config);
    auto matches = matches_current_password(*config, current_password);
    if (!matches) return fail(matches);
    if (!*matches) return fail(incorrect_password);

    auto dir = user_dir(name);
    if (!dir) return fail(dir);
    auto changes = prepare_documents(
        *dir, [&](const std::string& text) { return crypto::decrypt_document(text, current_password); });
    if (!changes) return fail(changes);
    // An empty UserConfig is written as password_hash null and encrypted false.
    if (auto stored = commit_protection_change(*dir, *changes, user_config_to_json({})); !stored) return fail(stored);
    logging::info("Password removed for user: " + name);
    return {};
}

Result<bool> verify_user_password(const std::string& name, const std::string& password) {
    auto config = load_user_config(name);
    if (!config) return fail(config);
    // Without a stored hash, any password is accepted and nothing is logged.
    if (!config->password_hash) return true;
    auto matches = crypto::verify_password(password, *config->password_hash);
    if (!matches) return fail(matches);
    if (!*matches) logging::warn("Failed password verification attempt for user: " + name);
    return *matches;
}

}  // namespace fickel::profiles
