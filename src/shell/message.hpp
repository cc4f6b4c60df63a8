#pragma once

// The bridge's message: JSON text {"name": …, "args": …} or, for a bytes payload,
// {"name": …, "bytes": [0‥255, …]}.

#include <string>
#include <string_view>

#include "shell/plugin.hpp"

namespace fickel::shell {

struct Call {
    std::string name;
    Payload payload;
};

Result<Call> parse_message(std::string_view text);

}  // namespace fickel::shell
