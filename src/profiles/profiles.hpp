#pragma once

// Profiles: one directory per user under <data directory>/users, the user-name
// rules, and the profile's settings file config.json.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace fickel::profiles {

struct UserConfig {
    std::optional<std::string> password_hash;  // PHC string; none without a password
    bool encrypted = false;
    bool operator==(const UserConfig&) const = default;
};

// The files a profile directory holds; the documents in the order they are converted.
inline constexpr std::string_view config_file_name = "config.json";
inline constexpr std::string_view finance_file_name = "balances.json";
inline constexpr std::string_view transaction_file_name = "transactions.json";
inline constexpr std::array<std::string_view, 2> document_file_names = {finance_file_name, transaction_file_name};

// Nothing, or the message of the first rule the name breaks.
Result<void> validate_username(const std::string& name);
bool is_reserved_username(const std::string& upper_case_name);

// <data directory>/users/<name> after the name passed the rules; creates nothing.
Result<std::filesystem::path> user_dir(const std::string& name);

// user_dir, created when missing (readable by the user alone), after any password
// change a crash interrupted in it has been finished or dropped.
Result<std::filesystem::path> open_user_dir(const std::string& name);

// A missing config.json means no password and not encrypted. An interrupted password
// change is settled first, so the record always matches the documents.
Result<UserConfig> load_user_config(const std::string& name);
// Writes config.json whole (new: readable by the user alone); the profile directory must exist.
Result<void> save_user_config(const std::string& name, const UserConfig& config);

// config.json's text: two-space indent, password_hash then encrypted, no final line break.
std::string user_config_to_json(const UserConfig& config);
// Errors are the JSON reader's texts, naming a missing or duplicate field.
Result<UserConfig> user_config_from_json(std::string_view text);

// Commands of the page.
Result<std::vector<std::string>> list_users();
Result<void> delete_user(const std::string& name);
Result<void> rename_user(const std::string& old_name, const std::string& new_name);
Result<bool> has_password(const std::string& name);

}  // namespace fickel::profiles
