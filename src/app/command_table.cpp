/*
 * Turns a page call into a run of one command. invoke_handler looks up the table row whose name
 * equals the call's name, and take_arguments walks that row's ArgSpecs in order, taking each key
 * from the JSON payload through take_one. The resulting Args goes to the row's body, and the
 * body's result is resolved on the responder, or rejected with failure_kind beside the error text.
 * Args keeps its values as key and value pairs and looks them up by linear search.
 */
#include "app/command_table.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "json/json_reader.hpp"

namespace fickel::app {

// The search returns the first pair whose key matches.
const Args::Value& Args::find(std::string_view key) const {
    for (const auto& [name, value] : m_values) {
        if (name == key) return value;
    }
    // A body asking for a key its table row does not list is a programming error.
    std::cerr << "command body asked for undeclared argument " << key << '\n';
    std::abort();
}

const std::string& Args::text(std::string_view key) const {
    // std::get throws std::bad_variant_access if the row declared this key with another type, for
    // example calling text on an OptionalText key.
    return std::get<crypto::Secret<std::string>>(find(key)).get();
}

const std::optional<std::string>& Args::optional_text(std::string_view key) const {
    return std::get<crypto::Secret<std::optional<std::string>>>(find(key)).get();
}

bool Args::boolean(std::string_view key) const { return std::get<bool>(find(key)); }

namespace {

// Text and OptionalText both fall through to "a string". Only Boolean and BorrowedText get wording
// of their own.
std::string_view expected_type(ArgType type) {
    switch (type) {
        case ArgType::Boolean: return "a boolean";
        case ArgType::BorrowedText: return "a borrowed string";
        case ArgType::Text:
        case ArgType::OptionalText: break;
    }
    return "a string";
}

std::string argument_error(const Command& command, std::string_view key, std::string_view reason) {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command.name) +
           "`: " + std::string(reason);
}

Result<Args::Value> take_one(const Command& command, const ArgSpec& spec, const Json& payload) {
    const Json* value = nullptr;
    // A payload that is not an object yields no value, so each required key fails as missing.
    if (payload.is_object()) {
        if (auto found = payload.find(spec.key); found != payload.end()) value = &*found;
    }
    // An OptionalText key that is absent or null yields an empty optional rather than an error.
    if (spec.type == ArgType::OptionalText && (value == nullptr || value->is_null())) {
        return crypto::Secret(std::optional<std::string>{});
    }
    // For example, rename_user without newName fails with: invalid args `newName` for command
    // `rename_user`: command rename_user missing required key newName.
    if (value == nullptr) {
        return fail(
            argument_error(command, spec.key,
                           "command " + std::string(command.name) + " missing required key " + std::string(spec.key)));
    }
    switch (spec.type) {
        case ArgType::Boolean:
            if (value->is_boolean()) return value->get<bool>();
            break;
        case ArgType::OptionalText:
            if (value->is_string()) {
                return crypto::Secret(std::optional<std::string>(std::in_place, value->get_ref<const std::string&>()));
            }
            break;
        case ArgType::Text:
        case ArgType::BorrowedText:
            if (value->is_string()) return crypto::Secret(value->get<std::string>());
            break;
    }
    // A value of the wrong JSON type leaves the switch and lands here. For example, a number given
    // for a Boolean yields "invalid type: ..., expected a boolean".
    return fail(argument_error(
        command, spec.key,
        "invalid type: " + json::describe_unexpected(*value) + ", expected " + std::string(expected_type(spec.type))));
}

}  // namespace

Result<Args> take_arguments(const Command& command, const Payload& payload) {
    Args args;
    for (const ArgSpec& spec : command.args) {
        // A bytes payload is refused only inside this loop, so a command with no arguments accepts
        // any payload.
        if (std::holds_alternative<Bytes>(payload)) {
            return fail(argument_error(command, spec.key,
                                       "command " + std::string(command.name) + " expected a value for key " +
                                           std::string(spec.key) + " but the IPC call used a bytes payload"));
        }
        auto value = take_one(command, spec, std::get<Json>(payload));
        // The first argument that fails ends the walk, and later keys are not examined.
        if (!value) return fail(value);
        args.add(spec.key, std::move(*value));
    }
    return args;
}

bool invoke_handler(std::string_view name, const Payload& payload, Responder& responder) {
    const auto table = command_table();
    const auto command = std::ranges::find(table, name, &Command::name);
    if (command == table.end()) return false;

    auto args = take_arguments(*command, payload);
    // An argument failure is rejected without a failure kind, and the body does not run.
    if (!args) {
        responder.reject(args.error());
        return true;
    }
    auto result = command->body(*args);
    if (result) {
        responder.resolve(*result);
    } else {
        responder.reject(result.error(), failure_kind(result.error()));
    }
    return true;
}

}  // namespace fickel::app
