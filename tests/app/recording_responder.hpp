#pragma once

#include <optional>
#include <string>

#include "app/command_table.hpp"

namespace fickel::testing {

// Keeps the one answer a handled call gets, and counts the answers.
class RecordingResponder : public app::Responder {
public:
    void resolve(const Json& answer) override {
        ++answers;
        resolved = answer;
    }
    void reject(const std::string& error_text, std::string_view failure_kind) override {
        ++answers;
        rejected = error_text;
        kind = failure_kind;
    }

    int answers = 0;
    std::optional<Json> resolved;
    std::optional<std::string> rejected;
    std::string kind;
};

// The answer of a call as the page would see it: the JSON text, or "rejected: " and
// the error text, or "not handled".
inline std::string call_with_payload(std::string_view name, const app::Payload& payload) {
    RecordingResponder responder;
    if (!app::invoke_handler(name, payload, responder)) return "not handled";
    if (responder.answers != 1) return "answered " + std::to_string(responder.answers) + " times";
    if (responder.rejected) return "rejected: " + *responder.rejected;
    return responder.resolved->dump();
}

inline std::string call(std::string_view name, std::string_view json_arguments = "{}") {
    return call_with_payload(name, app::Payload(Json::parse(json_arguments)));
}

}  // namespace fickel::testing
