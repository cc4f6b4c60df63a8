#include "app/command_table.hpp"

namespace fickel::app {

namespace {

std::string greet(const std::string& name) {
    return "Hello, " + name + "! You've been greeted from the native side.";
}

}  // namespace

std::span<const Command> command_table() {
    static const std::vector<Command> table = {
        {"greet", {{"name", ArgType::BorrowedText}}, [](const Args& a) { return answer(Result<std::string>(greet(a.text("name")))); }},
    };
    return table;
}

}  // namespace fickel::app
