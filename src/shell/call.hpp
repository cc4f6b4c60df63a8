#pragma once

// What a call of the page carries and how it is answered. The shell speaks these
// types; the command table builds on them.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/json.hpp"

namespace fickel::shell {

// The arguments of a call: normally a JSON value, but the page may send raw bytes.
using Bytes = std::vector<std::uint8_t>;
using Payload = std::variant<Json, Bytes>;

// Takes exactly one answer for a handled call. A rejection carries the error text as it
// is and, for the few failures the page tells apart, a kind beside it (empty for the rest).
class Responder {
public:
    virtual ~Responder() = default;
    virtual void resolve(const Json& answer) = 0;
    virtual void reject(const std::string& error_text, std::string_view kind) = 0;
    void reject(const std::string& error_text) { reject(error_text, {}); }
};

// The rejection of a name that nothing handles.
std::string command_not_found(std::string_view name);

}  // namespace fickel::shell
