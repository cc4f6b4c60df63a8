/*
 * Tests the opener, save-dialog and text-file-writing plug-ins by calling their commands through
 * `run`. `run` hands each command a `FakeWindow`, the full grant and a test responder, then
 * returns what the responder captured: `resolved` or `rejected`. The dialog and the writer share
 * one `ChosenPaths` through a `shared_ptr`. Every path the dialog answers goes in there, and the
 * writer accepts only those paths. The injected launcher and dialog answer right away, so each
 * answer is captured before `run` returns. The recording helpers stand in for the real launcher
 * and dialog.
 */
#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "shell/command_names.hpp"
#include "shell/fakes.hpp"
#include "shell/opener.hpp"
#include "shell/recording.hpp"
#include "shell/save_files.hpp"
#include "support/temp_home.hpp"

namespace fickel::shell {
namespace {

using testing::FakeWindow;

// Grants all four sets to the `main` window, so the plug-ins' own checks are what these tests see,
// not a missing grant.
Permissions full_grant() {
    const std::array<std::string_view, 4> sets = {"core:default", "opener:default", "dialog:allow-save",
                                                  "fs:allow-write-text-file"};
    return resolve_permissions(sets, "main").value();
}

// Runs the plug-in's command of that name as the dispatcher would.
testing::Answer run(const Plugin& plugin, std::string_view name, const Json& args) {
    // Resolved once, on the first call, and shared by every later `run` in the process.
    static const Permissions permissions = full_grant();
    FakeWindow window;
    auto [responder, answer] = testing::responder();
    // Every command whose name equals `name` runs. The answer is read after the loop, so it must
    // be filled in synchronously.
    for (const PluginCommand& command : plugin.commands) {
        if (command.name == name) command.run(Invocation{args, window, permissions, responder});
    }
    return *answer;
}

TEST(Opener, LaunchesAddressesInsideItsScopeOnly) {
    std::vector<std::string> launched;
    // Records each URL that reaches the launcher and fails the `mailto:` ones. `launched`
    // therefore shows exactly which calls got past the scope and argument checks.
    Plugin plugin = opener(
        [&](const std::string& url, std::function<void(Result<void>)> done) {
            launched.push_back(url);
            done(url.starts_with("mailto:") ? Result<void>(fail("no mail program")) : Result<void>());
        },
        ClickCatching::On);

    EXPECT_EQ(run(plugin, names::open_url, {{"url", "https://example.org/"}}).resolved, Json(nullptr));
    EXPECT_EQ(run(plugin, names::open_url, {{"url", "mailto:ada@example.org"}}).rejected, "no mail program");
    EXPECT_EQ(run(plugin, names::open_url, {{"url", "file:///etc/passwd"}}).rejected,
              "Not allowed to open file:///etc/passwd: it is outside the opener's URL scope");
    // A non-string `url` is rejected while the arguments are parsed, before the scope check or the
    // launcher.
    EXPECT_EQ(run(plugin, names::open_url, {{"url", 5}}).rejected,
              "invalid args `url` for command `open_url`: expected a string");
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org/", "mailto:ada@example.org"}));
}

TEST(Opener, InjectsTheClickScriptOnlyWithClickCatchingOn) {
    auto launch = [](const std::string&, std::function<void(Result<void>)>) {};
    // With click catching on, the plug-in brings one page script, and that script refers to the
    // `open_url` command by name.
    ASSERT_EQ(opener(launch, ClickCatching::On).scripts.size(), 1u);
    EXPECT_NE(opener(launch, ClickCatching::On).scripts[0].find(names::open_url), std::string::npos);
    EXPECT_TRUE(opener(launch, ClickCatching::Off).scripts.empty());
}

TEST(SaveRequest, TakesTheDefaultPathAndFilters) {
    SaveRequest request = parse_save_request({{"defaultPath", "backup.json"},
                                              {"filters", {{{"name", "JSON"}, {"extensions", {"json"}}}}}})
                              .value();
    EXPECT_EQ(request.default_path, "backup.json");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].name, "JSON");
    EXPECT_EQ(request.filters[0].extensions, std::vector<std::string>{"json"});
    EXPECT_TRUE(parse_save_request(Json::object()).value().filters.empty());

    // Each of these fails in turn: `defaultPath` that is not a string, `filters` that is not an
    // array, a filter without `extensions`, and an extension that is not a string.
    const Json bad[] = {
        {{"defaultPath", 1}},
        {{"filters", "json"}},
        {{"filters", {{{"name", "JSON"}}}}},
        {{"filters", {{{"name", "JSON"}, {"extensions", {1}}}}}},
    };
    for (const Json& args : bad) EXPECT_FALSE(parse_save_request(args).has_value()) << args.dump();
}

// The fake dialog answers `dialog_answer` (`nullopt` means cancel) and saves the request it got in
// `asked`. `chosen` is declared before `dialog` and `writer`, so it already exists when both
// plug-ins take it.
class SaveFilesTest : public ::testing::Test {
protected:
    fickel::testing::TempHome home;
    std::shared_ptr<ChosenPaths> chosen = std::make_shared<ChosenPaths>();
    std::optional<std::string> dialog_answer;
    SaveRequest asked;
    Plugin dialog = save_dialog(
        [this](WindowControl&, const SaveRequest& request, SaveAnswer done) {
            asked = request;
            done(dialog_answer);
        },
        chosen);
    Plugin writer = text_file_writing(chosen);
};

TEST_F(SaveFilesTest, WritesOnlyToAPathTheDialogAnswered) {
    const std::string path = (home.path() / "export-1.csv").string();
    // The dialog has not yet answered this path, so the writer refuses it and no file is created.
    EXPECT_EQ(run(writer, names::write_text_file, {{"path", path}, {"contents", "x"}}).rejected,
              "Cannot write " + path + ": only a file chosen in the save dialog can be written");
    EXPECT_FALSE(std::filesystem::exists(path));

    dialog_answer = path;
    auto answer = run(dialog, names::save_dialog,
                      {{"defaultPath", "export-1.csv"}, {"filters", {{{"name", "CSV"}, {"extensions", {"csv"}}}}}});
    EXPECT_EQ(answer.resolved, Json(path));
    EXPECT_EQ(asked.default_path, "export-1.csv");
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].name, "CSV");

    const std::string text = "Datum,Tillgångar totalt\n2025-11-05,1\n";
    EXPECT_EQ(run(writer, names::write_text_file, {{"path", path}, {"contents", text}}).resolved, Json(nullptr));
    EXPECT_EQ(platform::read_file(path).value(), text);
    // A second write to an answered path replaces the contents instead of appending.
    EXPECT_EQ(run(writer, names::write_text_file, {{"path", path}, {"contents", "new"}}).resolved, Json(nullptr));
    EXPECT_EQ(platform::read_file(path).value(), "new");

    // Another spelling of the same file is not the path the dialog answered.
    const std::string other_spelling = (home.path() / "." / "export-1.csv").string();
    // Paths are compared as strings, so a `.` segment makes the path unknown to the writer, even
    // though it names the same file.
    EXPECT_TRUE(run(writer, names::write_text_file, {{"path", other_spelling}, {"contents", "x"}}).rejected);
}

TEST_F(SaveFilesTest, CancelAnswersNullAndAllowsNothing) {
    dialog_answer.reset();
    EXPECT_EQ(run(dialog, names::save_dialog, Json::object()).resolved, Json(nullptr));
    // Cancelling adds nothing to `chosen`, so even the empty path is refused.
    EXPECT_TRUE(run(writer, names::write_text_file, {{"path", ""}, {"contents", "x"}}).rejected);
}

TEST_F(SaveFilesTest, AFailedWriteIsReportedWithTheSystemsMessage) {
    // The dialog allows this path, but its folder does not exist, so the write itself fails. The
    // rejection carries the system's error text.
    const std::string path = (home.path() / "missing" / "x.json").string();
    dialog_answer = path;
    run(dialog, names::save_dialog, Json::object());
    EXPECT_EQ(run(writer, names::write_text_file, {{"path", path}, {"contents", "x"}}).rejected,
              "Cannot write " + path + ": No such file or directory (os error 2)");
    EXPECT_EQ(run(writer, names::write_text_file, {{"path", path}}).rejected,
              "invalid args `contents` for command `write_text_file`: expected a string");
}

// `record_urls_to` appends each URL plus a newline to the file and reports success.
// `answer_save_dialog_with` ignores the request and answers its fixed value.
TEST(Recording, TheOpenerAppendsEachAddressAndTheDialogAnswersTheTestsPath) {
    fickel::testing::TempHome home;
    const auto file = home.path() / "opened.txt";
    UrlLauncher record = record_urls_to(file);
    int done = 0;
    record("https://a/", [&](Result<void> r) { done += r.has_value(); });
    record("tel:1", [&](Result<void> r) { done += r.has_value(); });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(platform::read_file(file).value(), "https://a/\ntel:1\n");

    FakeWindow window;
    // Starting from `"unset"` proves the callback really wrote `nullopt` and did not just leave
    // the value alone.
    std::optional<std::string> answered = "unset";
    answer_save_dialog_with(std::nullopt)(window, {}, [&](auto a) { answered = a.value(); });
    EXPECT_EQ(answered, std::nullopt);
    answer_save_dialog_with("/tmp/x.csv")(window, {}, [&](auto a) { answered = a.value(); });
    EXPECT_EQ(answered, "/tmp/x.csv");
}

}  // namespace
}  // namespace fickel::shell
