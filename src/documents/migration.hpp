#pragma once

// The migration as the reads use it: a text that is current as it stands is told
// apart without being copied.

#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"

namespace fickel::documents {

inline constexpr std::string_view finance_parse_failure = "Failed to parse finance data: ";
inline constexpr std::string_view transaction_parse_failure = "Failed to parse transaction data: ";

// The text brought to the current version, or nothing when it is current already.
Result<std::optional<std::string>> migrated_text(std::string_view text, std::string_view parse_failure);

}  // namespace fickel::documents
