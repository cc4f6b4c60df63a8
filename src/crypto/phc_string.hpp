#pragma once

// The PHC string form of a password hash: $id[$v=version][$name=value,...][$salt[$hash]].

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "crypto/argon2id.hpp"
#include "result.hpp"

namespace fickel::crypto {

struct PhcString {
    std::string_view algorithm;
    std::optional<std::string_view> version;
    std::vector<std::pair<std::string_view, std::string_view>> params;
    std::optional<std::string_view> salt;  // as written: Base64 without padding
    std::optional<std::string> hash;       // decoded
};

// The fields refer to the text. Errors are the reader's own texts, for example
// "password hash string missing field".
Result<PhcString> read_phc_string(std::string_view text);

// The Argon2 parameters the string names, with the defaults for those it leaves out;
// nothing for an unknown version or parameter, or a value that is not a number.
std::optional<Argon2Params> argon2_params_of(const PhcString& phc);

}  // namespace fickel::crypto
