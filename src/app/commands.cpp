/*
 * Defines the command table. Each row names a page command, lists its arguments by key and type,
 * and calls into profiles, documents, config, demo_data or greet. Bodies pass their results
 * through answer, so a failure stays a failure, a value becomes JSON and a void result becomes
 * null. The table is a function-local static vector built on the first call. failure_kind maps a
 * body's error text to the kind the page reads.
 */
#include "app/command_table.hpp"
#include "config/config_commands.hpp"
#include "demo_data/demo_data.hpp"
#include "documents/documents.hpp"
#include "profiles/passwords.hpp"
#include "profiles/profiles.hpp"

namespace fickel::app {

namespace {

// For example, the name "Ada" gives "Hello, Ada! You've been greeted from the native side."
std::string greet(const std::string& name) { return "Hello, " + name + "! You've been greeted from the native side."; }

}  // namespace

std::span<const Command> command_table() {
    // Every key a body reads must be listed in its own row, because Args::find aborts on an
    // undeclared key. The order of the list is the order in which take_arguments takes the keys
    // and reports the first failure. get_app_config already returns Result<Json>, so its body
    // skips answer.
    static const std::vector<Command> table = {
        {"list_users", {}, [](const Args&) { return answer(profiles::list_users()); }},
        {"delete_user",
         {{"userName", ArgType::Text}},
         [](const Args& a) { return answer(profiles::delete_user(a.text("userName"))); }},
        {"rename_user",
         {{"oldName", ArgType::Text}, {"newName", ArgType::Text}},
         [](const Args& a) { return answer(profiles::rename_user(a.text("oldName"), a.text("newName"))); }},
        {"has_password",
         {{"userName", ArgType::Text}},
         [](const Args& a) { return answer(profiles::has_password(a.text("userName"))); }},
        {"set_user_password",
         {{"userName", ArgType::Text}, {"password", ArgType::Text}},
         [](const Args& a) { return answer(profiles::set_user_password(a.text("userName"), a.text("password"))); }},
        {"change_user_password",
         {{"userName", ArgType::Text}, {"currentPassword", ArgType::Text}, {"newPassword", ArgType::Text}},
         [](const Args& a) {
             // The three required texts are checked in the order userName, currentPassword,
             // newPassword.
             return answer(
                 profiles::change_user_password(a.text("userName"), a.text("currentPassword"), a.text("newPassword")));
         }},
        {"remove_user_password",
         {{"userName", ArgType::Text}, {"currentPassword", ArgType::Text}},
         [](const Args& a) {
             return answer(profiles::remove_user_password(a.text("userName"), a.text("currentPassword")));
         }},
        {"verify_user_password",
         {{"userName", ArgType::Text}, {"password", ArgType::Text}},
         [](const Args& a) { return answer(profiles::verify_user_password(a.text("userName"), a.text("password"))); }},
        {"read_finance_data",
         {{"userName", ArgType::Text}, {"password", ArgType::OptionalText}},
         [](const Args& a) {
             // A password that is null or absent arrives as an empty optional.
             return answer(documents::read_finance_data(a.text("userName"), a.optional_text("password")));
         }},
        {"write_finance_data",
         {{"userName", ArgType::Text}, {"data", ArgType::Text}, {"password", ArgType::OptionalText}},
         [](const Args& a) {
             // The data argument is passed on as the string received.
             return answer(
                 documents::write_finance_data(a.text("userName"), a.text("data"), a.optional_text("password")));
         }},
        {"read_transaction_data",
         {{"userName", ArgType::Text}, {"password", ArgType::OptionalText}},
         [](const Args& a) {
             return answer(documents::read_transaction_data(a.text("userName"), a.optional_text("password")));
         }},
        {"write_transaction_data",
         {{"userName", ArgType::Text}, {"data", ArgType::Text}, {"password", ArgType::OptionalText}},
         [](const Args& a) {
             return answer(
                 documents::write_transaction_data(a.text("userName"), a.text("data"), a.optional_text("password")));
         }},
        {"get_ui_config", {}, [](const Args&) { return answer(config::get_ui_config()); }},
        {"set_show_transactions",
         {{"enabled", ArgType::Boolean}},
         [](const Args& a) { return answer(config::set_show_transactions(a.boolean("enabled"))); }},
        {"reset_app_config", {}, [](const Args&) { return answer(config::reset_app_config()); }},
        {"get_app_config", {}, [](const Args&) -> Result<Json> { return config::get_app_config(); }},
        {"get_app_config_path", {}, [](const Args&) { return answer(config::get_app_config_path()); }},
        {"get_data_directory", {}, [](const Args&) { return answer(config::get_data_directory()); }},
        {"load_demo_user", {}, [](const Args&) { return answer(demo_data::load_demo_user()); }},
        {"greet",
         {{"name", ArgType::BorrowedText}},
         [](const Args& a) { return answer(Result<std::string>(greet(a.text("name")))); }},
    };
    // The span views the static vector, so it stays valid for the rest of the program.
    return table;
}

// Only an exact match with profiles::incorrect_password gives "wrong_password". Any other text,
// including one that merely contains it, gives an empty kind.
std::string_view failure_kind(std::string_view error_text) {
    // A document that does not decrypt is no such failure: its data may be damaged.
    return error_text == profiles::incorrect_password ? "wrong_password" : "";
}

}  // namespace fickel::app
