#pragma once

#include <expected>
#include <string>

namespace fickel {

// A failure is the human-readable text the command answers; nothing else.
template <class T>
using Result = std::expected<T, std::string>;

using Error = std::unexpected<std::string>;

inline Error fail(std::string text) { return Error(std::move(text)); }

// A failed step is passed on unchanged as `if (!x) return fail(x);`, also when x has
// the function's own type, so every forwarded failure reads alike. (The g++ 12 library
// has no and_then/transform on std::expected.)
template <class T>
Error fail(const Result<T>& failed) {
    return Error(failed.error());
}

}  // namespace fickel
