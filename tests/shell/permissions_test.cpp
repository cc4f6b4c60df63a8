/*
 * Checks four things: the glob matcher, how named permission sets become a `Permissions` value for
 * one window, the opener's URL scope, and that no command-table name is mistaken for a shell
 * command. `resolve_permissions` returns an expected-like value. `.value()` holds the result, and
 * `.error()` holds a message when a set name is unknown. `Permissions` answers `allows(command,
 * window)` and `url_in_scope(url)` and exposes `opener_scope`, the ordered list of URL patterns.
 */
#include "shell/permissions.hpp"

#include <array>

#include <gtest/gtest.h>

#include "app/command_table.hpp"
#include "shell/command_names.hpp"

namespace fickel::shell {
namespace {

TEST(GlobMatch, StarsMatchAnyRunAndEverythingElseItself) {
    struct Case {
        std::string_view pattern, text;
        bool matches;
    };
    // `{"a*c", "abcbc"}` only matches if the star can take more than the run up to the first `c`,
    // so the matcher must retry longer runs. `{"*.json", "x.json.txt"}` fails because the pattern
    // has to reach the end of the text. An empty pattern matches only empty text.
    const Case cases[] = {
        {"main", "main", true},
        {"main", "main2", false},
        {"main", "mai", false},
        {"*", "", true},
        {"*", "anything", true},
        {"https://*", "https://", true},
        {"https://*", "https://a/b?c", true},
        {"https://*", "http://a", false},
        {"https://*", "xhttps://a", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"a*c", "abcbc", true},
        {"*.json", "x.json.txt", false},
        {"", "", true},
        {"", "x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glob_match(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
    }
}

TEST(ResolvePermissions, TheGrantGivesTheShellCommandsForItsWindowAndTheOpenersFourPatternsInOrder) {
    const std::array<std::string_view, 4> sets = {"core:default", "opener:default", "dialog:allow-save",
                                                  "fs:allow-write-text-file"};
    // Only `main` is named here, so every command below is checked as denied for any other window.
    Permissions permissions = resolve_permissions(sets, "main").value();

    ASSERT_EQ(permissions.opener_scope.size(), 4u);
    EXPECT_EQ(permissions.opener_scope[0].url, "mailto:*");
    EXPECT_EQ(permissions.opener_scope[1].url, "tel:*");
    EXPECT_EQ(permissions.opener_scope[2].url, "http://*");
    EXPECT_EQ(permissions.opener_scope[3].url, "https://*");

    for (std::string_view command : {names::app_name, names::app_version, names::window_title, names::window_inner_size,
                                     names::open_url, names::save_dialog, names::write_text_file}) {
        EXPECT_TRUE(permissions.allows(command, "main")) << command;
        EXPECT_FALSE(permissions.allows(command, "other")) << command;
        EXPECT_TRUE(is_shell_command(command)) << command;
    }
    // These commands belong to plug-ins that are granted, but they are in none of the four sets,
    // so they stay denied.
    EXPECT_FALSE(permissions.allows("plugin:opener|reveal_item_in_dir", "main"));
    EXPECT_FALSE(permissions.allows("plugin:fs|read_text_file", "main"));
}

TEST(ResolvePermissions, OnlyTheSetsGrantedCountAndAnUnknownSetFails) {
    const std::array<std::string_view, 1> core = {"core:default"};
    Permissions permissions = resolve_permissions(core, "main").value();
    EXPECT_TRUE(permissions.allows(names::app_version, "main"));
    EXPECT_FALSE(permissions.allows(names::open_url, "main"));
    EXPECT_TRUE(permissions.opener_scope.empty());

    const std::array<std::string_view, 2> unknown = {"core:default", "shell:allow-execute"};
    // One unknown name fails the whole call, even though `core:default` on its own resolves.
    EXPECT_EQ(resolve_permissions(unknown, "main").error(), "Unknown permission set shell:allow-execute");
}

TEST(OpenerScope, AcceptsTheFourSchemesAndNothingElse) {
    const std::array<std::string_view, 1> opener = {"opener:default"};
    Permissions permissions = resolve_permissions(opener, "main").value();
    struct Case {
        std::string_view url;
        bool in_scope;
    };
    const Case cases[] = {
        {"https://example.org/a?b#c", true},
        {"http://example.org/", true},
        {"mailto:ada@example.org", true},
        {"tel:+4681234567", true},
        {"file:///etc/passwd", false},
        {"ftp://example.org/", false},
        {"javascript:alert(1)", false},
        {"app://localhost/", false},
        {"HTTPS://example.org/", false},
        {"https:example.org", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(permissions.url_in_scope(c.url), c.in_scope) << c.url;
}

TEST(ShellCommandNames, NoNameOfTheCommandTableLooksLikeOne) {
    // The assertion keeps the loop from passing with nothing checked if the table were empty. The
    // loop then proves that app commands and shell commands cannot be confused by name.
    ASSERT_FALSE(app::command_table().empty());
    for (const app::Command& command : app::command_table())
        EXPECT_FALSE(is_shell_command(command.name)) << command.name;
}

}  // namespace
}  // namespace fickel::shell
