/*
 * Tests the command table from several sides. One side is argument taking for every argument type,
 * with the exact error texts. Another is that invoke_handler matches names exactly and stops
 * before a body when an argument is wrong. A third is that every row takes the listed keys and
 * runs the same module function as a direct call. The wiring test runs each side in its own fresh
 * HOME holding one profile and compares the answer and the files left behind, so a row wired to a
 * wrong body or a wrong value shows up. The failure-kind test checks which rejections carry a kind
 * beside their message.
 */
#include <gtest/gtest.h>

#include "app/command_table.hpp"
#include "app/recording_responder.hpp"
#include "config/config_commands.hpp"
#include "demo_data/demo_data.hpp"
#include "documents/documents.hpp"
#include "profiles/passwords.hpp"
#include "profiles/profile_test.hpp"
#include "profiles/profiles.hpp"
#include "support/case_name.hpp"
#include "support/temp_home.hpp"

namespace fickel::app {
namespace {

using testing::call;
using testing::call_with_payload;

// One command with every kind of argument, so each error form can be produced.
const Command every_kind{"every_kind",
                         {{"userName", ArgType::Text},
                          {"password", ArgType::OptionalText},
                          {"enabled", ArgType::Boolean},
                          {"name", ArgType::BorrowedText}},
                         nullptr};

std::string taken(std::string_view json) {
    auto args = take_arguments(every_kind, Payload(Json::parse(json)));
    if (!args) return args.error();
    const auto& password = args->optional_text("password");
    return args->text("userName") + "|" + (password ? *password : "<none>") + "|" +
           (args->boolean("enabled") ? "true" : "false") + "|" + args->text("name");
}

struct ArgumentCase {
    std::string name;
    std::string arguments;
    std::string answer;
    // Printing only the case name keeps gtest's failure output readable instead of dumping every
    // field.
    friend void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }
};

class TakeArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(TakeArguments, TakesOrRejectsWithTheArgumentErrorText) {
    EXPECT_EQ(taken(GetParam().arguments), GetParam().answer);
}

// The shared tail, so each case varies only the keys in front of it.
const std::string rest = R"("enabled": true, "name": "Ada")";

// The cases show that keys are taken in declaration order and the first failure decides the
// message. In FirstFailingArgumentWins the missing userName is reported although password and
// enabled are also wrong. Extra keys are ignored, and a payload that is not an object acts as one
// with no keys. The type names follow the JSON kind: integer and floating point show the value,
// with 2.0 kept as "2.0", and null, sequence and map show none.
INSTANTIATE_TEST_SUITE_P(
    Payloads, TakeArguments,
    ::testing::Values(
        ArgumentCase{"AllGiven", R"({"userName": "ada", "password": "pw", )" + rest + "}", "ada|pw|true|Ada"},
        ArgumentCase{"PasswordMissing", R"({"userName": "ada", )" + rest + "}", "ada|<none>|true|Ada"},
        ArgumentCase{"PasswordNull", R"({"userName": "ada", "password": null, )" + rest + "}", "ada|<none>|true|Ada"},
        ArgumentCase{"ExtraKeysIgnored", R"({"x": 1, "userName": "ada", "other": [], )" + rest + "}",
                     "ada|<none>|true|Ada"},
        ArgumentCase{
            "MissingKey", "{}",
            "invalid args `userName` for command `every_kind`: command every_kind missing required key userName"},
        ArgumentCase{
            "NotAnObjectHasNoKeys", "[\"ada\"]",
            "invalid args `userName` for command `every_kind`: command every_kind missing required key userName"},
        ArgumentCase{
            "FirstFailingArgumentWins", R"({"password": 5, "enabled": "x"})",
            "invalid args `userName` for command `every_kind`: command every_kind missing required key userName"},
        ArgumentCase{"Null", R"({"userName": null})",
                     "invalid args `userName` for command `every_kind`: invalid type: null, expected a string"},
        ArgumentCase{
            "Boolean", R"({"userName": false})",
            "invalid args `userName` for command `every_kind`: invalid type: boolean `false`, expected a string"},
        ArgumentCase{"Integer", R"({"userName": 42})",
                     "invalid args `userName` for command `every_kind`: invalid type: integer `42`, expected a string"},
        ArgumentCase{"NegativeInteger", R"({"userName": -7})",
                     "invalid args `userName` for command `every_kind`: invalid type: integer `-7`, expected a string"},
        ArgumentCase{
            "Float", R"({"userName": 1.5})",
            "invalid args `userName` for command `every_kind`: invalid type: floating point `1.5`, expected a string"},
        ArgumentCase{
            "WholeFloat", R"({"userName": 2.0})",
            "invalid args `userName` for command `every_kind`: invalid type: floating point `2.0`, expected a string"},
        ArgumentCase{"Sequence", R"({"userName": ["a"]})",
                     "invalid args `userName` for command `every_kind`: invalid type: sequence, expected a string"},
        ArgumentCase{"Map", R"({"userName": {"a": 1}})",
                     "invalid args `userName` for command `every_kind`: invalid type: map, expected a string"},
        ArgumentCase{"OptionalNumber", R"({"userName": "ada", "password": 5})",
                     "invalid args `password` for command `every_kind`: invalid type: integer `5`, expected a string"},
        ArgumentCase{
            "OptionalBoolean", R"({"userName": "ada", "password": true})",
            "invalid args `password` for command `every_kind`: invalid type: boolean `true`, expected a string"},
        ArgumentCase{
            "StringForBoolean", R"({"userName": "ada", "enabled": "true"})",
            "invalid args `enabled` for command `every_kind`: invalid type: string \"true\", expected a boolean"},
        ArgumentCase{"NullForBoolean", R"({"userName": "ada", "enabled": null})",
                     "invalid args `enabled` for command `every_kind`: invalid type: null, expected a boolean"},
        ArgumentCase{
            "BorrowedString", R"({"userName": "ada", "enabled": true, "name": 3})",
            "invalid args `name` for command `every_kind`: invalid type: integer `3`, expected a borrowed string"}),
    testing::case_name);

// A string named in a type error is quoted with its quote and line feed escaped. The byte 0xFF,
// which is not UTF-8, is still shown raw between quotes rather than refused.
TEST(TakeArgumentsStrings, MismatchedStringsAreQuotedEvenWhenNotUnicode) {
    for (const auto& [text, shown] : std::vector<std::pair<std::string, std::string>>{
             {"say \"hi\"\n", R"("say \"hi\"\n")"}, {"\xff", "\"\xff\""}}) {
        // userName is valid so the error comes from enabled, the key given the string.
        auto args = take_arguments(every_kind, Payload(Json{{"userName", "ada"}, {"enabled", text}}));
        ASSERT_FALSE(args.has_value());
        EXPECT_EQ(args.error(), "invalid args `enabled` for command `every_kind`: invalid type: string " + shown +
                                    ", expected a boolean");
    }
}

// A bytes payload fails at the first key the command needs, with its own message naming that key.
TEST(TakeArgumentsBytes, BytesPayloadFailsOnTheFirstKey) {
    auto args = take_arguments(every_kind, Payload(Bytes{1, 2, 3}));
    ASSERT_FALSE(args.has_value());
    EXPECT_EQ(
        args.error(),
        "invalid args `userName` for command `every_kind`: command every_kind expected a value for key userName but "
        "the IPC call used a bytes payload");
    // A command that needs no keys takes a bytes payload without complaint.
    const Command no_arguments{"none", {}, nullptr};
    EXPECT_TRUE(take_arguments(no_arguments, Payload(Bytes{1})).has_value());
}

TEST(InvokeHandler, GreetAnswersTheGreeting) {
    EXPECT_EQ(call("greet", R"({"name": "Ada"})"), "\"Hello, Ada! You've been greeted from the native side.\"");
    // greet takes a borrowed text, so its type error says "expected a borrowed string".
    EXPECT_EQ(
        call("greet", R"({"name": 1})"),
        "rejected: invalid args `name` for command `greet`: invalid type: integer `1`, expected a borrowed string");
}

// Lookup is exact, including case, spaces and the empty name. An unknown name is left unhandled
// rather than rejected, so another handler may take it.
TEST(InvokeHandler, NamesMatchExactly) {
    for (const std::string name : {"Greet", "greet ", " greet", "gree", "greetings", ""}) {
        EXPECT_EQ(call(name, R"({"name": "Ada"})"), "not handled") << name;
    }
    // The not-found message keeps the name verbatim, trailing space included.
    EXPECT_EQ(shell::command_not_found("List_users "), "Command List_users  not found");
}

TEST(InvokeHandler, ArgumentErrorStopsTheBody) {
    testing::TempHome home;
    EXPECT_EQ(call("set_show_transactions", R"({"enabled": "true"})"),
              "rejected: invalid args `enabled` for command `set_show_transactions`: invalid type: string \"true\", "
              "expected a boolean");
    EXPECT_EQ(call_with_payload("set_show_transactions", Payload(Bytes{})),
              "rejected: invalid args `enabled` for command `set_show_transactions`: command set_show_transactions "
              "expected a value for key enabled but the IPC call used a bytes payload");
    EXPECT_FALSE(std::filesystem::exists(home.path() / ".fickel"));
}

// A command without keys answers the same for a bytes payload and for a JSON array.
TEST(InvokeHandler, CommandsWithoutArgumentsIgnoreThePayload) {
    testing::TempHome home;
    EXPECT_EQ(call_with_payload("get_ui_config", Payload(Bytes{9})), R"({"show_transactions":false})");
    EXPECT_EQ(call("get_ui_config", "[1, 2]"), R"({"show_transactions":false})");
}

namespace fs = std::filesystem;

// stored_document is what anna's balances.json holds before each run; sent_document is the text
// the write commands send.
const std::string stored_document = R"({"version":1,"data":{"accounts":[],"balances":[],"snapshots":[]}})";
const std::string sent_document = R"({"version":1,"data":{"accounts":[{"id":"a1"}]}})";

// Every row of the table: its keys and their types in the order taken, and the body it
// must run, called here directly with the call's arguments.
struct Wiring {
    std::string name;
    std::vector<std::pair<std::string_view, ArgType>> args;
    Json arguments;
    std::function<Result<Json>()> body;
    friend void PrintTo(const Wiring& w, std::ostream* os) { *os << w.name; }
};

// Short aliases so the rows below stay readable.
constexpr auto text = ArgType::Text;
constexpr auto optional_text = ArgType::OptionalText;

// Must stay in command_table's order (checked below); each body repeats its arguments' literals,
// so a row that passes another key's value to its function yields a different outcome.
const std::vector<Wiring> wirings = {
    {"list_users", {}, Json::object(), [] { return answer(profiles::list_users()); }},
    {"delete_user", {{"userName", text}}, {{"userName", "anna"}}, [] { return answer(profiles::delete_user("anna")); }},
    {"rename_user",
     {{"oldName", text}, {"newName", text}},
     {{"oldName", "anna"}, {"newName", "berit"}},
     [] { return answer(profiles::rename_user("anna", "berit")); }},
    {"has_password",
     {{"userName", text}},
     {{"userName", "anna"}},
     [] { return answer(profiles::has_password("anna")); }},
    {"set_user_password",
     {{"userName", text}, {"password", text}},
     {{"userName", "anna"}, {"password", "pw"}},
     [] { return answer(profiles::set_user_password("anna", "pw")); }},
    {"change_user_password",
     {{"userName", text}, {"currentPassword", text}, {"newPassword", text}},
     {{"userName", "anna"}, {"currentPassword", "pw"}, {"newPassword", "ny"}},
     [] { return answer(profiles::change_user_password("anna", "pw", "ny")); }},
    {"remove_user_password",
     {{"userName", text}, {"currentPassword", text}},
     {{"userName", "anna"}, {"currentPassword", "pw"}},
     [] { return answer(profiles::remove_user_password("anna", "pw")); }},
    {"verify_user_password",
     {{"userName", text}, {"password", text}},
     {{"userName", "anna"}, {"password", "pw"}},
     [] { return answer(profiles::verify_user_password("anna", "pw")); }},
    {"read_finance_data",
     {{"userName", text}, {"password", optional_text}},
     {{"userName", "anna"}},
     [] { return answer(documents::read_finance_data("anna", std::nullopt)); }},
    {"write_finance_data",
     {{"userName", text}, {"data", text}, {"password", optional_text}},
     {{"userName", "anna"}, {"data", sent_document}},
     [] { return answer(documents::write_finance_data("anna", sent_document, std::nullopt)); }},
    {"read_transaction_data",
     {{"userName", text}, {"password", optional_text}},
     {{"userName", "anna"}},
     [] { return answer(documents::read_transaction_data("anna", std::nullopt)); }},
    {"write_transaction_data",
     {{"userName", text}, {"data", text}, {"password", optional_text}},
     {{"userName", "anna"}, {"data", sent_document}},
     [] { return answer(documents::write_transaction_data("anna", sent_document, std::nullopt)); }},
    {"get_ui_config", {}, Json::object(), [] { return answer(config::get_ui_config()); }},
    {"set_show_transactions",
     {{"enabled", ArgType::Boolean}},
     {{"enabled", true}},
     [] { return answer(config::set_show_transactions(true)); }},
    {"reset_app_config", {}, Json::object(), [] { return answer(config::reset_app_config()); }},
    {"get_app_config", {}, Json::object(), [] { return Result<Json>(config::get_app_config()); }},
    {"get_app_config_path", {}, Json::object(), [] { return answer(config::get_app_config_path()); }},
    {"get_data_directory", {}, Json::object(), [] { return answer(config::get_data_directory()); }},
    {"load_demo_user", {}, Json::object(), [] { return answer(demo_data::load_demo_user()); }},
    {"greet",
     {{"name", ArgType::BorrowedText}},
     {{"name", "Ada"}},
     [] { return Result<Json>("Hello, Ada! You've been greeted from the native side."); }},
};

// A row added to the table without a wiring here, or in another order, fails this comparison.
TEST(CommandTableRows, AreTheWiredCommandsInTableOrder) {
    std::vector<std::string_view> rows, wired;
    for (const Command& command : command_table()) rows.push_back(command.name);
    for (const Wiring& wiring : wirings) wired.push_back(wiring.name);
    EXPECT_EQ(rows, wired);
}

// A HOME with the profile anna holding a finance document, nothing else.
class CommandWiring : public testing::ProfileTest, public ::testing::WithParamInterface<Wiring> {
protected:
    // What one run leaves in a fresh HOME: its answer as the page sees it (HOME shown as
    // ~) and the names of the files under HOME.
    template <class Run>
    std::string outcome(Run run) const {
        // Each run gets its own temporary HOME, so both runs of a comparison start from the same
        // state.
        const testing::TempHome home;
        write(home.path() / ".fickel" / "users" / "anna" / "balances.json", stored_document);
        std::string seen = run();
        // Every occurrence of the HOME path becomes "~", so answers carrying paths, like the data
        // directory, match across two different temporary homes.
        for (std::size_t at; (at = seen.find(home.path().string())) != std::string::npos;) {
            seen.replace(at, home.path().string().size(), "~");
        }
        // A sorted set makes the file listing independent of directory iteration order.
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(home.path())) {
            if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), home.path()).string());
        }
        for (const std::string& file : files) seen += "\n" + file;
        return seen;
    }
};

// First the row's key list is checked, then its effect: a call through the table and the direct
// body must leave equal outcomes.
TEST_P(CommandWiring, TakesItsKeysAndRunsItsOwnBody) {
    const Wiring& wiring = GetParam();
    const auto table = command_table();
    const auto row = std::ranges::find(table, wiring.name, &Command::name);
    ASSERT_NE(row, table.end());
    std::vector<std::pair<std::string_view, ArgType>> args;
    for (const ArgSpec& spec : row->args) args.emplace_back(spec.key, spec.type);
    EXPECT_EQ(args, wiring.args);

    // The arguments are sent as JSON text, as the page would send them.
    const std::string through_table = outcome([&] { return call(wiring.name, wiring.arguments.dump()); });
    const std::string own_body = outcome([&] {
        const Result<Json> result = wiring.body();
        // Mirrors how call shows a rejection ("rejected: " and the message), so a body that fails
        // compares equal to the table's rejection.
        return result ? result->dump() : "rejected: " + result.error();
    });
    EXPECT_EQ(through_table, own_body);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandWiring, ::testing::ValuesIn(wirings), testing::case_name);

// A call's rejection and the kind beside it ("-" for none), or what it answered instead.
std::string rejection(std::string_view name, const Json& arguments) {
    testing::RecordingResponder responder;
    if (!invoke_handler(name, Payload(arguments), responder)) return "not handled";
    if (!responder.rejected) return "answered " + responder.resolved->dump();
    return *responder.rejected + " [" + (responder.kind.empty() ? "-" : responder.kind) + "]";
}

struct Refusal {
    std::string name;
    Json arguments;
    std::string answer;
};

using FailureKinds = testing::ProfileTest;

// A password is set first so that "fel" is wrong for anna; each command then refuses it, and only
// some refusals carry the wrong_password kind.
TEST_F(FailureKinds, AWrongPasswordHasItsKindInEveryCommandThatRefusesOne) {
    write(profile("anna") / "balances.json", stored_document);
    // Stops the test if the password could not be set, since every later expectation depends on
    // it.
    ASSERT_EQ(call("set_user_password", R"({"userName": "anna", "password": "rätt"})"), "null");

    const std::string wrong_password = "Incorrect password [wrong_password]";
    // A JSON string holding the document text, because data is a text argument.
    const Json data = sent_document;
    for (const Refusal& refusal : std::vector<Refusal>{
             {"change_user_password",
              {{"userName", "anna"}, {"currentPassword", "fel"}, {"newPassword", "ny"}},
              wrong_password},
             {"remove_user_password", {{"userName", "anna"}, {"currentPassword", "fel"}}, wrong_password},
             {"write_finance_data", {{"userName", "anna"}, {"data", data}, {"password", "fel"}}, wrong_password},
             {"write_transaction_data", {{"userName", "anna"}, {"data", data}, {"password", "fel"}}, wrong_password},
             // The failures the page does not tell apart have no kind.
             {"read_finance_data",
              {{"userName", "anna"}, {"password", "fel"}},
              "Decryption failed - incorrect password [-]"},
             {"write_finance_data", {{"userName", "anna"}, {"data", data}}, "Password required for encrypted user [-]"},
             {"delete_user", {{"userName", " "}}, "Username cannot be empty [-]"},
             {"verify_user_password", {{"userName", "anna"}, {"password", "fel"}}, "answered false"},
         }) {
        // Streaming the name tells which refusal failed, since one command appears twice.
        EXPECT_EQ(rejection(refusal.name, refusal.arguments), refusal.answer) << refusal.name;
    }
}

}  // namespace
}  // namespace fickel::app
