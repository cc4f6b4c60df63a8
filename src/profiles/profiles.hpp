#pragma once

// Profiles: one directory per user under <data directory>/users, the user-name
// rules, and the profile's settings file config.json.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "result.hpp"

namespace fickel::profiles {

struct UserConfig {
    std::optional<std::string> password_hash;  // PHC string; none without a password
    bool encrypted = false;
    bool operator==(const UserConfig&) const = default;
};

// Nothing, or the message of the first rule the name breaks.
Result<void> validate_username(const std::string& name);
bool is_reserved_username(const std::string& upper_case_name);

// <data directory>/users/<name> after the name passed the rules; creates nothing.
Result<std::filesystem::path> user_dir(const std::string& name);

// A missing config.json means no password and not encrypted.
Result<UserConfig> load_user_config(const std::string& name);
// Writes config.json whole; the profile directory must exist.
Result<void> save_user_config(const std::string& name, const UserConfig& config);

// Commands of the page.
Result<std::vector<std::string>> list_users();
Result<void> delete_user(const std::string& name);
Result<void> rename_user(const std::string& old_name, const std::string& new_name);
Result<bool> has_password(const std::string& name);

}  // namespace fickel::profiles
