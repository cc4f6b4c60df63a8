#pragma once

// The command table: every page command by name, its arguments in the order they
// are taken, and its body. The shell hands each call it does not handle itself to
// invoke_handler.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "crypto/wipe.hpp"
#include "result.hpp"
#include "shell/call.hpp"

namespace fickel::app {

using shell::Bytes;
using shell::Payload;
using shell::Responder;

enum class ArgType {
    Text,          // a JSON string; required
    OptionalText,  // a JSON string, null or no key at all
    Boolean,       // true or false; required
    BorrowedText,  // a required string, reported as "a borrowed string"
};

struct ArgSpec {
    std::string_view key;
    ArgType type;
};

// The values taken for one call, looked up by key. Its texts (passwords among them)
// are wiped when it goes.
class Args {
public:
    using Value = std::variant<crypto::Secret<std::string>, crypto::Secret<std::optional<std::string>>, bool>;

    void add(std::string_view key, Value value) { m_values.emplace_back(key, std::move(value)); }
    const std::string& text(std::string_view key) const;
    const std::optional<std::string>& optional_text(std::string_view key) const;
    bool boolean(std::string_view key) const;

private:
    const Value& find(std::string_view key) const;
    std::vector<std::pair<std::string_view, Value>> m_values;
};

using Body = std::function<Result<Json>(const Args&)>;

struct Command {
    std::string_view name;
    std::vector<ArgSpec> args;
    Body body;
};

// Takes the command's arguments from the payload in table order; the first that
// fails gives the argument error text.
Result<Args> take_arguments(const Command& command, const Payload& payload);

// Finds the command by exact name, runs it on the calling thread and answers the
// responder once. False: the name is not in the table and nothing was answered.
bool invoke_handler(std::string_view name, const Payload& payload, Responder& responder);

// The table itself (commands.cpp).
std::span<const Command> command_table();

// The kind the page reads beside a body's error text, so that it never matches the text:
// "wrong_password" for a refused current password; empty for every failure the page does
// not tell apart (commands.cpp).
std::string_view failure_kind(std::string_view error_text);

// Turns a body's result into the answer: nothing becomes null.
inline Result<Json> answer(Result<void> result) {
    if (!result) return fail(result);
    return Json(nullptr);
}

template <class T>
Result<Json> answer(Result<T> result) {
    if (!result) return fail(result);
    return Json(std::move(*result));
}

}  // namespace fickel::app
