#pragma once

#include <expected>
#include <string>

namespace fickel {

// A failure is the human-readable text the command answers; nothing else.
//
// std::expected itself may be dropped unread, so Result is a thin class over it that
// adds only attributes: a call whose Result is ignored, or a Result variable never
// read, warns (and warnings are errors in the test command). A result dropped on
// purpose is cast to void with the reason beside it.
template <class T>
class [[nodiscard, gnu::warn_unused]] Result : public std::expected<T, std::string> {
public:
    using std::expected<T, std::string>::expected;
};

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
