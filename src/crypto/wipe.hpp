#pragma once

// Secrets the code holds (passwords taken from a call, derived keys) are wiped when
// they are done with, so no copy stays behind in freed memory.

#include <string>

namespace fickel::crypto {

// Overwrites the whole buffer, also what lies past the text's end.
void wipe(std::string& secret);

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

}  // namespace fickel::crypto
