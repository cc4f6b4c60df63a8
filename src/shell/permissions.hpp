#pragma once

// The page's grant, resolved into the shell commands each window may call and the
// URL scope of the link opener. The program's own commands need no permission.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace fickel::shell {

struct AllowedCommand {
    std::string command;
    std::string window_pattern;
};

struct UrlScopeEntry {
    std::string url;  // a pattern where * stands for any run of characters
};

struct Permissions {
    std::vector<AllowedCommand> allowed;
    std::vector<UrlScopeEntry> opener_scope;

    bool allows(std::string_view command, std::string_view window_label) const;
    bool url_in_scope(std::string_view url) const;
};

// The permission sets our shell knows: "core:default", "opener:default",
// "dialog:allow-save", "fs:allow-write-text-file". An unknown set fails.
Result<Permissions> resolve_permissions(std::span<const std::string_view> sets, std::string_view window_pattern);

// * matches any run of characters (also none); everything else matches itself.
bool glob_match(std::string_view pattern, std::string_view text);

// Shell commands carry this prefix, which no name of the command table has.
inline constexpr std::string_view shell_command_prefix = "plugin:";
bool is_shell_command(std::string_view name);

std::string not_allowed(std::string_view command, std::string_view window_label);

}  // namespace fickel::shell
