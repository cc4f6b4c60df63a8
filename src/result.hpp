#pragma once

#include <expected>
#include <string>

namespace fickel {

// A failure is the human-readable text the command answers; nothing else.
template <class T>
using Result = std::expected<T, std::string>;

using Error = std::unexpected<std::string>;

inline Error fail(std::string text) { return Error(std::move(text)); }

}  // namespace fickel
