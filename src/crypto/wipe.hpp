#pragma once

// Secrets the code holds (passwords taken from a call, derived keys) are wiped when
// they are done with, so no copy stays behind in freed memory.

#include <optional>
#include <string>
#include <utility>

namespace fickel::crypto {

// Overwrites the whole buffer, also what lies past the text's end.
void wipe(std::string& secret);
inline void wipe(std::optional<std::string>& secret) {
    if (secret) wipe(*secret);
}

// Wipes the string when the scope ends.
class WipeOnExit {
public:
    explicit WipeOnExit(std::string& secret) : m_secret(secret) {}
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;
    ~WipeOnExit() { wipe(m_secret); }

private:
    std::string& m_secret;
};

// Owns a secret (a text, or a text that may be missing) and wipes it when it goes.
// Moving it wipes what is left in the source, so no copy of the text stays behind
// in the moved-from object either; it cannot be copied.
template <class T>
class Secret {
public:
    explicit Secret(T&& value) noexcept : m_value(std::move(value)) { wipe(value); }
    Secret(Secret&& other) noexcept : m_value(std::move(other.m_value)) { wipe(other.m_value); }
    ~Secret() { wipe(m_value); }

    const T& get() const { return m_value; }

private:
    T m_value;
};

}  // namespace fickel::crypto
