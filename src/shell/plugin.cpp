/*
 * Reads one named string out of a shell command's JSON arguments.
 */
#include "shell/plugin.hpp"

namespace fickel::shell {

Result<std::string> text_argument(const Json& args, std::string_view command, std::string_view key) {
    if (args.is_object()) {
        if (auto value = args.find(key); value != args.end() && value->is_string()) return value->get<std::string>();
    }
    // Arguments that are not an object, a missing key and a non-string value all give this one
    // message.
    return fail("invalid args `" + std::string(key) + "` for command `" + std::string(command) +
                "`: expected a string");
}

}  // namespace fickel::shell
