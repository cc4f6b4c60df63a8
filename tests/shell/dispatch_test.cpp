/*
 * Checks how the dispatcher answers calls from the page. Table commands go through the app's
 * invoke handler. Plug-in commands run only when the window's permissions grant them. Core
 * commands answer with the application's and the window's details. Calls from pages outside the
 * app origin, and malformed calls, run nothing. Each call builds a fresh dispatcher, fake window
 * and recording responder, and the tests read back the single answer it received.
 */
#include "shell/dispatch.hpp"

#include <array>

#include <gtest/gtest.h>

#include "app/command_table.hpp"
#include "shell/command_names.hpp"
#include "shell/core_commands.hpp"
#include "shell/fakes.hpp"

namespace fickel::shell {
namespace {

using testing::FakeWindow;

constexpr std::string_view page = "app://localhost/index.html";

// The program's command table, one shell plug-in that counts its runs, and the core set.
class DispatchTest : public ::testing::Test {
protected:
    // Permissions come from the core and opener default sets, resolved for the window labelled
    // "main".
    DispatchTest() {
        const std::array<std::string_view, 2> sets = {"core:default", "opener:default"};
        permissions = resolve_permissions(sets, "main").value();
        // The opener records each run and answers with the arguments it was given, so the tests
        // can see both that it ran and what it received.
        plugins.push_back(Plugin{"opener", {}, {{std::string(names::open_url), [this](Invocation call) {
                                                     ++opener_runs;
                                                     call.responder->resolve(call.args);
                                                 }}}});
        // Exists in the shell but is not granted.
        plugins.push_back(Plugin{"fs", {}, {{std::string(names::write_text_file), [this](Invocation call) {
                                                 ++writer_runs;
                                                 call.responder->resolve(nullptr);
                                             }}}});
        plugins.push_back(core_commands({"com.fickel.app", "Ficklunden", "1.0.0"}));
    }

    testing::Answer call(std::string_view message, std::string_view uri = page, std::string label = "main") {
        return call(Message{std::string(message)}, uri, std::move(label));
    }

    // The dispatcher, window and responder are built anew for each call, so no state carries over
    // between calls apart from the fixture's counters.
    testing::Answer call(Message message, std::string_view uri = page, std::string label = "main") {
        Dispatcher dispatcher(plugins, app::invoke_handler, permissions);
        FakeWindow window(std::move(label));
        auto [responder, answer] = testing::responder();
        dispatcher.dispatch(std::move(message), uri, window, responder);
        return *answer;
    }

    Permissions permissions;
    std::vector<Plugin> plugins;
    int opener_runs = 0;
    int writer_runs = 0;
};

TEST_F(DispatchTest, TableCommandsAnswerThroughTheHandler) {
    auto answer = call(R"({"name":"greet","args":{"name":"Ada"}})");
    ASSERT_TRUE(answer.resolved.has_value());
    EXPECT_TRUE(answer.resolved->get<std::string>().starts_with("Hello, Ada!"));
    // count is the number of resolve and reject calls together, and it must be exactly 1.
    EXPECT_EQ(answer.count, 1);

    answer = call(R"({"name":"greet","args":{}})");
    EXPECT_EQ(answer.rejected, "invalid args `name` for command `greet`: command greet missing required key name");
    // Arguments sent as bytes cannot fill a named key, so greet rejects them.
    answer = call(R"({"name":"greet","bytes":[1]})");
    EXPECT_EQ(answer.rejected,
              "invalid args `name` for command `greet`: command greet expected a value for key name but the IPC "
              "call used a bytes payload");
}

// A call whose data travels beside its JSON text is answered as the same call all in JSON.
TEST_F(DispatchTest, DataBesideTheCallIsAnsweredAsInsideIt) {
    // Each case fails, whether the data comes beside the call or inside args. The message is the
    // same either way, which shows the data has been merged into args before the handler sees it.
    const std::string args[] = {
        R"({})",
        R"({"userName":"Ada","password":5})",
        R"({"userName":"","password":null})",
        R"({"userName":" Ada"})",
    };
    for (const std::string& rest : args) {
        SCOPED_TRACE(rest);
        Json inside = Json::parse(rest);
        inside["data"] = "{\"version\":1}";
        const std::string name = R"({"name":"write_finance_data","args":)";
        auto beside = call(Message{name + rest + "}", "{\"version\":1}"});
        auto all_in_json = call(name + inside.dump() + "}");
        ASSERT_TRUE(beside.rejected.has_value());
        EXPECT_EQ(beside.rejected, all_in_json.rejected);
        EXPECT_EQ(beside.count, 1);
    }
    EXPECT_EQ(call(Message{R"({"name":"greet","args":{"name":"Ada"}})", "x"}).resolved,
              call(R"({"name":"greet","args":{"name":"Ada","data":"x"}})").resolved);
}

TEST_F(DispatchTest, NamesNobodyHasAreNotFound) {
    // Names match exactly: case, a trailing space and the empty name all count as unknown.
    for (std::string_view name : {"nope", "Greet", "greet ", ""}) {
        auto answer = call(Json{{"name", name}, {"args", Json::object()}}.dump());
        EXPECT_EQ(answer.rejected, "Command " + std::string(name) + " not found");
        EXPECT_EQ(answer.count, 1);
    }
}

TEST_F(DispatchTest, ShellCommandsRunOnlyWhenGrantedForTheWindow) {
    auto answer = call(R"({"name":"plugin:opener|open_url","args":{"url":"https://a"}})");
    EXPECT_EQ(answer.resolved, (Json{{"url", "https://a"}}));
    EXPECT_EQ(opener_runs, 1);

    answer = call(R"({"name":"plugin:fs|write_text_file","args":{}})");
    EXPECT_EQ(answer.rejected,
              "Command plugin:fs|write_text_file is not allowed for window main by the application's permissions");
    EXPECT_EQ(writer_runs, 0);

    // The same granted command from a window labelled "other" is refused and the opener does not
    // run, so grants hold per window label.
    answer = call(R"({"name":"plugin:opener|open_url","args":{"url":"https://a"}})", page, "other");
    EXPECT_TRUE(answer.rejected.has_value());
    EXPECT_EQ(opener_runs, 1);

    // Not granted and not existing: refused by the permissions before anything is looked up.
    answer = call(R"({"name":"plugin:shell|execute","args":{}})");
    EXPECT_EQ(answer.rejected,
              "Command plugin:shell|execute is not allowed for window main by the application's permissions");
}

TEST_F(DispatchTest, CoreCommandsAnswerTheApplicationAndTheWindow) {
    EXPECT_EQ(call(R"({"name":"plugin:app|name"})").resolved, Json("Ficklunden"));
    EXPECT_EQ(call(R"({"name":"plugin:app|version"})").resolved, Json("1.0.0"));
    // The title and size come from the fake window, not the product, so they prove the answer came
    // from the window given to the dispatcher.
    EXPECT_EQ(call(R"({"name":"plugin:window|title"})").resolved, Json("Provfönster"));
    EXPECT_EQ(call(R"({"name":"plugin:window|inner_size"})").resolved, (Json{{"width", 1400.0}, {"height", 800.0}}));
}

TEST_F(DispatchTest, PagesOfOtherOriginsAndMalformedCallsGetNothingRun) {
    // Each of these fails the origin check: a lookalike host, another host, another scheme,
    // about:blank, a file URL and an empty URI. Table commands are refused as well as plug-in
    // commands.
    for (std::string_view uri : {"https://example.org/", "app://localhost.example.org/", "app://other/", "about:blank",
                                 "file:///index.html", ""}) {
        auto answer = call(R"({"name":"plugin:opener|open_url","args":{"url":"https://a"}})", uri);
        EXPECT_EQ(answer.rejected, "Commands are answered only for the application's own page") << uri;
        answer = call(R"({"name":"greet","args":{"name":"Ada"}})", uri);
        EXPECT_FALSE(answer.resolved.has_value()) << uri;
    }
    EXPECT_EQ(opener_runs, 0);
    EXPECT_EQ(call("{").rejected, "Malformed command call: not JSON");
}

// Only the app scheme on exactly localhost, with no port, counts as the own origin. A path, query
// or fragment may follow; a longer host, another scheme or a data or about URI never counts.
TEST(AppOrigin, IsTheAppSchemeOnLocalhostAndNothingLikeIt) {
    struct Case {
        std::string_view uri;
        bool own_origin;
    };
    const Case cases[] = {
        {"app://localhost", true},       {"app://localhost/", true},       {"app://localhost/assets/x.js?v=1", true},
        {"app://localhost#top", true},   {"app://localhost:8080/", false}, {"app://localhost.evil/", false},
        {"app://localhostevil/", false}, {"https://localhost/", false},    {"about:blank", false},
        {"about:srcdoc", false},         {"data:text/html,x", false},      {"file:///etc/passwd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_app_origin(c.uri), c.own_origin) << c.uri;
}

}  // namespace
}  // namespace fickel::shell
