#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logging/logging.hpp"

namespace fickel::logging {

// Which events pass: a default level and per-target levels, for example
// "warn,fickel_lib=debug". A target's rule also covers the targets below it
// ("fickel_lib" covers "fickel_lib::logging"); the longest matching target wins.
// Without a default level, targets that no rule names are dropped.
class LevelFilter {
public:
    // Levels are trace, debug, info, warn, error and off, in any case.
    static std::optional<LevelFilter> parse(std::string_view expression);
    // The filter of the variable's value: unset, not UTF-8 or unparsable give "info".
    static LevelFilter from_environment(const char* value);

    bool allows(Level level, std::string_view target) const;

private:
    // The least severe level that passes; above Error nothing passes.
    using Threshold = int;
    struct Rule {
        std::string target;
        Threshold threshold;
    };

    std::optional<Threshold> m_default;
    std::vector<Rule> m_rules;
};

}  // namespace fickel::logging
