/*
 * Checks LevelFilter::from_environment by asking, for three targets, which of the five levels each
 * expression allows. An expression is a comma-separated list of bare levels and target=level
 * entries, with case and surrounding spaces ignored. A target entry also covers names nested under
 * it with ::, the more specific entry wins, and a later entry for the same target wins. If any
 * part fails to parse, the whole expression falls back to info.
 */
#include <gtest/gtest.h>

#include "logging/level_filter.hpp"
#include "support/case_name.hpp"

namespace fickel::logging {
namespace {

// A named expression and, for each of three targets, the pattern that passing() must return.
struct FilterCase {
    std::string name;
    std::string variable;
    // What passes for the levels trace, debug, info, warn, error, in that order.
    std::string app;      // target fickel_lib
    std::string logging;  // target fickel_lib::logging
    std::string other;    // target WebKit
    // Prints only the expression, so a failing parameter shows the variable's text.
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << '"' << c.variable << '"'; }
};

// Builds a five-character pattern from trace up to error, x for allowed and a dot for refused. For
// example, info gives ..xxx.
std::string passing(const LevelFilter& filter, std::string_view target) {
    std::string seen;
    for (const Level level : {Level::Trace, Level::Debug, Level::Info, Level::Warn, Level::Error}) {
        seen += filter.allows(level, target) ? "x" : ".";
    }
    return seen;
}

class LevelFilterFromVariable : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LevelFilterFromVariable, LetsThroughTheExpectedLevels) {
    const LevelFilter filter = LevelFilter::from_environment(GetParam().variable.c_str());
    EXPECT_EQ(passing(filter, "fickel_lib"), GetParam().app);
    EXPECT_EQ(passing(filter, "fickel_lib::logging"), GetParam().logging);
    EXPECT_EQ(passing(filter, "WebKit"), GetParam().other);
}

// Among the cases: fickel does not cover fickel_lib, since only whole names match. A lone nested
// entry leaves every other target off. An unparsable level anywhere, even in one target entry,
// discards the default given beside it.
INSTANTIATE_TEST_SUITE_P(
    Expressions, LevelFilterFromVariable,
    ::testing::Values(
        FilterCase{"Info", "info", "..xxx", "..xxx", "..xxx"}, FilterCase{"Warn", "warn", "...xx", "...xx", "...xx"},
        FilterCase{"UpperCaseTrace", "TRACE", "xxxxx", "xxxxx", "xxxxx"},
        FilterCase{"Error", "error", "....x", "....x", "....x"}, FilterCase{"Off", "off", ".....", ".....", "....."},
        FilterCase{"DebugWithSpaces", " debug ", ".xxxx", ".xxxx", ".xxxx"},
        FilterCase{"DefaultAndOneTarget", "warn,fickel_lib=debug", ".xxxx", ".xxxx", "...xx"},
        FilterCase{"NestedTargetOverridesItsParent", "fickel_lib=trace,fickel_lib::logging=error,info", "xxxxx",
                   "....x", "..xxx"},
        FilterCase{"OnlyANestedTarget", "fickel_lib::logging=debug", ".....", ".xxxx", "....."},
        FilterCase{"TargetMatchesWholeNamesOnly", "fickel=debug,warn", "...xx", "...xx", "...xx"},
        FilterCase{"LaterEntryForATargetWins", "error,fickel_lib=info,fickel_lib=warn", "...xx", "...xx", "....x"},
        FilterCase{"TrailingComma", "info,", "..xxx", "..xxx", "..xxx"},
        // Anything that does not parse as a whole means info.
        FilterCase{"Empty", "", "..xxx", "..xxx", "..xxx"},
        FilterCase{"UnknownLevel", "verbose", "..xxx", "..xxx", "..xxx"},
        FilterCase{"UnknownLevelOfATarget", "warn,fickel_lib=loud", "..xxx", "..xxx", "..xxx"},
        FilterCase{"EmptyTarget", "=debug", "..xxx", "..xxx", "..xxx"},
        FilterCase{"SpaceInTarget", "a b=debug", "..xxx", "..xxx", "..xxx"},
        FilterCase{"TwoEqualsSigns", "fickel_lib=debug=x", "..xxx", "..xxx", "..xxx"},
        FilterCase{"NotUtf8", "\xff", "..xxx", "..xxx", "..xxx"},
        FilterCase{"NotUtf8InATarget", "debug,fickel_lib=\xff", "..xxx", "..xxx", "..xxx"}),
    testing::case_name);

// A null pointer, the unset variable, also means info.
TEST(LevelFilterUnset, MeansInfo) { EXPECT_EQ(passing(LevelFilter::from_environment(nullptr), "any"), "..xxx"); }

}  // namespace
}  // namespace fickel::logging
