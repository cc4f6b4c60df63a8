// Arbitrary bytes as a bridge message: reading never crashes, and every command of
// the table can take its arguments from whatever payload was read (bodies do not run).
// Bytes after the first NUL, when there is one, are a text posted beside the call's
// JSON text (JSON text as the page sends it never holds a raw NUL); such a text that
// is taken arrives as the `data` argument byte for byte.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/command_table.hpp"
#include "shell/message.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fickel::shell::Message message{std::string(input.substr(0, input.find('\0')))};
    if (const auto nul = input.find('\0'); nul != std::string_view::npos)
        message.data = std::string(input.substr(nul + 1));
    const auto beside = message.data;

    const auto call = fickel::shell::parse_message(std::move(message));
    if (!call) return 0;
    for (const fickel::app::Command& command : fickel::app::command_table()) {
        (void)fickel::app::take_arguments(command, call->payload);  // taken or refused: both are fine
    }
    if (const auto* json = std::get_if<fickel::Json>(&call->payload)) {
        if (beside && json->at("data") != *beside) std::abort();
        (void)json->dump(-1, ' ', false, fickel::Json::error_handler_t::replace);
    }
    return 0;
}
