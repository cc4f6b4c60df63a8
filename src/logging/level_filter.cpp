/*
 * Parses a comma-separated filter expression into a default threshold and per-target rules, then
 * answers whether a level logged at a target passes. Each directive is either a bare level name,
 * which sets the default, or target=level, which replaces any earlier rule for that same target.
 * allows uses the longest rule whose target matches the given one exactly or as a prefix ending at
 * a "::" boundary, and otherwise falls back to the default, or to off when no default was given.
 */
#include "logging/level_filter.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <ranges>

#include "text/text.hpp"

namespace fickel::logging {

namespace {

// One above Error, so no level reaches it.
constexpr int off = static_cast<int>(Level::Error) + 1;

std::string_view trim(std::string_view text) {
    const auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> parse_threshold(std::string_view name) {
    // A name's index here is its threshold, which is compared against the integer value of a
    // Level.
    static constexpr std::array<std::string_view, 6> names = {"trace", "debug", "info", "warn", "error", "off"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::ranges::equal(name, names[i],
                               [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

bool is_target(std::string_view target) {
    return !target.empty() &&
           std::ranges::none_of(target, [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '='; });
}

// For example, the rule "app" covers "app" and "app::db" but not "apple".
bool covers(std::string_view rule, std::string_view target) {
    return target.starts_with(rule) && (target.size() == rule.size() || target.substr(rule.size()).starts_with("::"));
}

}  // namespace

std::optional<LevelFilter> LevelFilter::parse(std::string_view expression) {
    LevelFilter filter;
    bool any = false;
    for (const auto part : std::views::split(expression, ',')) {
        const std::string_view directive = trim(std::string_view(part.begin(), part.end()));
        // Empty pieces, as in "info,,", are skipped, but at least one real directive is needed.
        if (directive.empty()) continue;
        any = true;
        const std::size_t equals = directive.find('=');
        if (equals == std::string_view::npos) {
            auto threshold = parse_threshold(directive);
            if (!threshold) return std::nullopt;
            filter.m_default = *threshold;
            continue;
        }
        const std::string_view target = trim(directive.substr(0, equals));
        auto threshold = parse_threshold(trim(directive.substr(equals + 1)));
        if (!is_target(target) || !threshold) return std::nullopt;
        // A later directive for the same target wins, so "a=info,a=warn" leaves a single rule at
        // warn.
        std::erase_if(filter.m_rules, [&](const Rule& rule) { return rule.target == target; });
        filter.m_rules.push_back({std::string(target), *threshold});
    }
    // An empty expression, or one made only of commas and spaces, is refused.
    if (!any) return std::nullopt;
    return filter;
}

LevelFilter LevelFilter::from_environment(const char* value) {
    // A missing value, text that is not UTF-8, or an expression that cannot be parsed all fall
    // back to info.
    if (value != nullptr && text::is_valid_utf8(value)) {
        if (auto filter = parse(value)) return *filter;
    }
    return *parse("info");
}

bool LevelFilter::allows(Level level, std::string_view target) const {
    const Rule* best = nullptr;
    for (const Rule& rule : m_rules) {
        // The longest covering target wins, and among equal lengths the first one stays.
        if (covers(rule.target, target) && (best == nullptr || rule.target.size() > best->target.size())) best = &rule;
    }
    const Threshold threshold = best != nullptr ? best->threshold : m_default.value_or(off);
    // With "info,app::db=warn", the target "app::db::pool" is held to warn (3), and any other
    // target to info (2).
    return static_cast<int>(level) >= threshold;
}

}  // namespace fickel::logging
