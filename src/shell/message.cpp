/*
 * Parses the bridge's JSON call text into a command name and a payload, and puts a text sent
 * beside it into the arguments as data.
 */
#include "shell/message.hpp"

#include "text/text.hpp"

namespace fickel::shell {

namespace {

// Each element must be an unsigned JSON number up to 255: [0, 255] gives two bytes, while [256],
// [-1] or [1.5] fails.
Result<Bytes> parse_bytes(const Json& list) {
    if (!list.is_array()) return fail("bytes must be an array");
    Bytes bytes;
    bytes.reserve(list.size());
    for (const Json& value : list) {
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 255)
            return fail("bytes must be numbers from 0 to 255");
        bytes.push_back(static_cast<std::uint8_t>(value.get<std::uint64_t>()));
    }
    return bytes;
}

}  // namespace

Result<Call> parse_message(Message posted) {
    // Parsing without exceptions gives a discarded value for text that is not JSON.
    Json message = Json::parse(posted.call, nullptr, false);
    auto malformed = [](std::string_view why) { return fail("Malformed command call: " + std::string(why)); };
    if (message.is_discarded()) return malformed("not JSON");
    if (!message.is_object()) return malformed("not an object");
    auto name = message.find("name");
    if (name == message.end() || !name->is_string()) return malformed("no command name");
    Call call{name->get<std::string>(), Json::object()};
    // With both keys, bytes wins and args is ignored; with neither, the payload stays an empty
    // object.
    if (auto bytes = message.find("bytes"); bytes != message.end()) {
        auto parsed = parse_bytes(*bytes);
        if (!parsed) return malformed(parsed.error());
        call.payload = std::move(*parsed);
    } else if (auto args = message.find("args"); args != message.end()) {
        call.payload = std::move(*args);
    }
    // A text sent beside the call needs JSON object arguments with no data of their own: args
    // {"path":"a"} with data "x" becomes {"path":"a","data":"x"}.
    if (posted.data) {
        Json* args = std::get_if<Json>(&call.payload);
        if (args == nullptr || !args->is_object()) return malformed("data beside arguments that are not an object");
        if (args->contains("data")) return malformed("data given twice");
        // Documents are stored as sent: they must be text as JSON would have carried it.
        if (!text::is_valid_utf8(*posted.data)) return malformed("data is not UTF-8");
        (*args)["data"] = std::move(*posted.data);
    }
    return call;
}

}  // namespace fickel::shell
