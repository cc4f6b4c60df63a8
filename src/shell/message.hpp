#pragma once

// The bridge's message: JSON text {"name": …, "args": …} or, for a bytes payload,
// {"name": …, "bytes": [0‥255, …]}. A text argument `data` (a whole document) may
// travel beside that JSON text as it is, so that it is neither escaped nor parsed.

#include <optional>
#include <string>
#include <string_view>

#include "shell/plugin.hpp"

namespace fickel::shell {

struct Message {
    std::string call;
    std::optional<std::string> data = std::nullopt;
};

struct Call {
    std::string name;
    Payload payload;
};

Result<Call> parse_message(Message message);

}  // namespace fickel::shell
