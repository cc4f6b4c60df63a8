/*
 * Turns named permission sets into a Permissions value and answers checks against it with a
 * matcher where only * is special. resolve_permissions looks each name up in a fixed table and
 * copies its commands and URL patterns into the result. Each command is paired with the one window
 * pattern given. allows and url_in_scope then run glob_match over those entries, byte for byte and
 * case-sensitive, so empty lists allow nothing.
 */
#include "shell/permissions.hpp"

#include <algorithm>
#include <vector>

#include "shell/command_names.hpp"

namespace fickel::shell {

// Example: "a*c" on "abbc" matches "a" and records the star with resume at 1. It fails "c" against
// each "b", moving resume on by one each time, then matches "c" at index 3 with the pattern used
// up.
bool glob_match(std::string_view pattern, std::string_view text) {
    // Greedy match with backtracking to the last star: linear in practice, no recursion.
    std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool Permissions::allows(std::string_view command, std::string_view window_label) const {
    return std::ranges::any_of(allowed, [&](const AllowedCommand& entry) {
        return entry.command == command && glob_match(entry.window_pattern, window_label);
    });
}

bool Permissions::url_in_scope(std::string_view url) const {
    return std::ranges::any_of(opener_scope, [&](const UrlScopeEntry& entry) { return glob_match(entry.url, url); });
}

bool is_shell_command(std::string_view name) { return name.starts_with(shell_command_prefix); }

std::string not_allowed(std::string_view command, std::string_view window_label) {
    return "Command " + std::string(command) + " is not allowed for window " + std::string(window_label) +
           " by the application's permissions";
}

namespace {

struct PermissionSet {
    std::string_view name;
    std::vector<std::string_view> commands;
    std::vector<std::string_view> url_scope;
};

const std::vector<PermissionSet>& known_sets() {
    static const std::vector<PermissionSet> sets = {
        {"core:default", {names::app_name, names::app_version, names::window_title, names::window_inner_size}, {}},
        {"opener:default", {names::open_url}, {"mailto:*", "tel:*", "http://*", "https://*"}},
        {"dialog:allow-save", {names::save_dialog}, {}},
        {"fs:allow-write-text-file", {names::write_text_file}, {}},
    };
    return sets;
}

}  // namespace

// An unknown name fails the whole call with no partial result; a repeated name adds its entries
// again.
Result<Permissions> resolve_permissions(std::span<const std::string_view> sets, std::string_view window_pattern) {
    Permissions resolved;
    for (std::string_view name : sets) {
        auto set = std::ranges::find(known_sets(), name, &PermissionSet::name);
        if (set == known_sets().end()) return fail("Unknown permission set " + std::string(name));
        for (std::string_view command : set->commands) {
            resolved.allowed.push_back({std::string(command), std::string(window_pattern)});
        }
        for (std::string_view url : set->url_scope) resolved.opener_scope.push_back({std::string(url)});
    }
    return resolved;
}

}  // namespace fickel::shell
