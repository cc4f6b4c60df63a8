/*
 * Profile folders live under the data directory's users folder. Every path here is built by
 * user_dir, which checks the name rules before joining the name, so no name reaches the file
 * system unchecked. Reading a profile's settings and listing the profiles each call settle_profile
 * first, so a password change that a crash interrupted is finished or dropped before anything is
 * read. Delete and rename act on whole profile folders and do not settle.
 */
#include "profiles/profiles.hpp"

#include <algorithm>
#include <cerrno>

#include "config/config.hpp"
#include "logging/logging.hpp"
#include "platform/platform.hpp"
#include "profiles/commit.hpp"
#include "text/text.hpp"

namespace fickel::profiles {

namespace fs = std::filesystem;

namespace {

Result<fs::path> users_dir() {
    auto data = config::data_dir();
    if (!data) return fail(data);
    return *data / "users";
}

}  // namespace

Result<fs::path> user_dir(const std::string& name) {
    // The rules refuse '/', '\\', '.' and "..", so the joined path stays one level under users.
    if (auto valid = validate_username(name); !valid) return fail(valid);
    auto users = users_dir();
    if (!users) return fail(users);
    return *users / name;
}

Result<fs::path> open_user_dir(const std::string& name) {
    auto dir = user_dir(name);
    if (!dir) return fail(dir);
    if (auto created = platform::create_private_folder(*dir); !created) return fail(created);
    // The folder is created before it is settled; settling a new, empty folder finds nothing to
    // do.
    if (auto settled = settle_profile(*dir); !settled) return fail(settled);
    return dir;
}

Result<UserConfig> load_user_config(const std::string& name) {
    auto dir = user_dir(name);
    if (!dir) return fail(dir);
    // What a crash left half done is settled first, so the settings read match the documents.
    if (auto settled = settle_profile(*dir); !settled) return fail(settled);
    const fs::path path = *dir / config_file_name;
    // A missing config.json gives the default record: no hash and not encrypted.
    if (!platform::path_exists(path)) return UserConfig{};
    auto text = platform::read_text_file(path);
    if (!text) return fail(text);
    return user_config_from_json(*text);
}

Result<void> save_user_config(const std::string& name, const UserConfig& config) {
    auto dir = user_dir(name);
    if (!dir) return fail(dir);
    // Only config.json is replaced here, with no settle first and no commit record.
    return platform::replace_file(*dir / config_file_name, user_config_to_json(config), platform::NewFileMode::Private);
}

Result<std::vector<std::string>> list_users() {
    auto users = users_dir();
    if (!users) return fail(users);
    // The users folder is created, so a first start lists no profiles instead of failing.
    if (auto created = platform::create_folder(*users); !created) return fail(created);

    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entry(*users, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code status_error;
        // A path whose status cannot be read counts as no directory and is skipped.
        if (!fs::is_directory(entry->path(), status_error)) continue;
        std::string name = entry->path().filename().string();
        if (!text::check_utf8(name)) continue;
        // The profile's own commands report a change that cannot be settled.
        if (validate_username(name)) {
            // Only names that pass the rules are settled, but every directory with a UTF-8 name is
            // listed.
            if (auto settled = settle_profile(entry->path()); !settled) {
                logging::warn("Profile " + name + " not settled: " + settled.error());
            }
        }
        names.push_back(std::move(name));
    }
    // An error from the iterator stops the loop, and the names read so far are dropped.
    if (error) return fail(platform::fs_error_text(error));
    std::ranges::sort(names);  // std::string compares its bytes as unsigned values
    return names;
}

Result<void> delete_user(const std::string& name) {
    auto dir = user_dir(name);
    if (!dir) return fail(dir);
    // A profile that does not exist is already deleted, so this succeeds with nothing done.
    if (!platform::path_exists(*dir)) return {};
    std::error_code error;
    // A profile is a directory; anything else under its name is left alone.
    if (!fs::is_directory(*dir, error))
        return fail(error ? platform::fs_error_text(error) : platform::fs_error_text(ENOTDIR));
    fs::remove_all(*dir, error);
    if (error) return fail(platform::fs_error_text(error));
    logging::info("User deleted: " + name);
    return {};
}

Result<void> rename_user(const std::string& old_name, const std::string& new_name) {
    auto new_dir = user_dir(new_name);
    if (!new_dir) return fail(new_dir);
    // The new name is checked before the old one, so a taken target is reported even when the
    // source is missing.
    if (platform::path_exists(*new_dir)) return fail("Användaren '" + new_name + "' finns redan");
    auto old_dir = user_dir(old_name);
    if (!old_dir) return fail(old_dir);
    if (!platform::path_exists(*old_dir)) return fail("Användaren '" + old_name + "' hittades inte");
    std::error_code error;
    fs::rename(*old_dir, *new_dir, error);
    if (error) return fail("Kunde inte byta namn på användare: " + platform::fs_error_text(error));
    logging::info("User renamed: " + old_name + " -> " + new_name);
    return {};
}

Result<bool> has_password(const std::string& name) {
    auto config = load_user_config(name);
    if (!config) return fail(config);
    // The answer goes by the stored hash, not by the encrypted flag.
    return config->password_hash.has_value();
}

}  // namespace fickel::profiles
