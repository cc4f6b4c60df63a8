// Arbitrary bytes as a bridge message: reading never crashes, and every command of
// the table can take its arguments from whatever payload was read (bodies do not run).

#include <cstdint>
#include <string_view>

#include "app/command_table.hpp"
#include "shell/message.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto call = fickel::shell::parse_message(text);
    if (!call) return 0;
    for (const fickel::app::Command& command : fickel::app::command_table()) {
        (void)fickel::app::take_arguments(command, call->payload);
    }
    if (const auto* json = std::get_if<fickel::app::Json>(&call->payload)) {
        (void)json->dump(-1, ' ', false, fickel::app::Json::error_handler_t::replace);
    }
    return 0;
}
