#include "app/command_table.hpp"
#include "config/config_commands.hpp"

namespace fickel::app {

namespace {

std::string greet(const std::string& name) {
    return "Hello, " + name + "! You've been greeted from the native side.";
}

}  // namespace

std::span<const Command> command_table() {
    static const std::vector<Command> table = {
        {"get_ui_config", {}, [](const Args&) { return answer(config::get_ui_config()); }},
        {"set_show_transactions", {{"enabled", ArgType::Boolean}},
         [](const Args& a) { return answer(config::set_show_transactions(a.boolean("enabled"))); }},
        {"reset_app_config", {}, [](const Args&) { return answer(config::reset_app_config()); }},
        {"get_app_config", {}, [](const Args&) -> Result<Json> { return config::get_app_config(); }},
        {"get_app_config_path", {}, [](const Args&) { return answer(config::get_app_config_path()); }},
        {"get_data_directory", {}, [](const Args&) { return answer(config::get_data_directory()); }},
        {"greet", {{"name", ArgType::BorrowedText}}, [](const Args& a) { return answer(Result<std::string>(greet(a.text("name")))); }},
    };
    return table;
}

}  // namespace fickel::app
