#include <gtest/gtest.h>

#include "logging/level_filter.hpp"

namespace fickel::logging {
namespace {

struct FilterCase {
    std::string variable;
    // What passes for the levels trace, debug, info, warn, error, in that order.
    std::string app;      // target fickel_lib
    std::string logging;  // target fickel_lib::logging
    std::string other;    // target WebKit
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << '"' << c.variable << '"'; }
};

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

INSTANTIATE_TEST_SUITE_P(
    Expressions, LevelFilterFromVariable,
    ::testing::Values(
        FilterCase{"info", "..xxx", "..xxx", "..xxx"}, FilterCase{"warn", "...xx", "...xx", "...xx"},
        FilterCase{"TRACE", "xxxxx", "xxxxx", "xxxxx"}, FilterCase{"error", "....x", "....x", "....x"},
        FilterCase{"off", ".....", ".....", "....."}, FilterCase{" debug ", ".xxxx", ".xxxx", ".xxxx"},
        FilterCase{"warn,fickel_lib=debug", ".xxxx", ".xxxx", "...xx"},
        FilterCase{"fickel_lib=trace,fickel_lib::logging=error,info", "xxxxx", "....x", "..xxx"},
        FilterCase{"fickel_lib::logging=debug", ".....", ".xxxx", "....."},
        FilterCase{"fickel=debug,warn", "...xx", "...xx", "...xx"},
        FilterCase{"error,fickel_lib=info,fickel_lib=warn", "...xx", "...xx", "....x"},
        FilterCase{"info,", "..xxx", "..xxx", "..xxx"},
        // Anything that does not parse as a whole means info.
        FilterCase{"", "..xxx", "..xxx", "..xxx"}, FilterCase{"verbose", "..xxx", "..xxx", "..xxx"},
        FilterCase{"warn,fickel_lib=loud", "..xxx", "..xxx", "..xxx"}, FilterCase{"=debug", "..xxx", "..xxx", "..xxx"},
        FilterCase{"a b=debug", "..xxx", "..xxx", "..xxx"}, FilterCase{"fickel_lib=debug=x", "..xxx", "..xxx", "..xxx"},
        FilterCase{"\xff", "..xxx", "..xxx", "..xxx"}, FilterCase{"debug,fickel_lib=\xff", "..xxx", "..xxx", "..xxx"}));

TEST(LevelFilterUnset, MeansInfo) { EXPECT_EQ(passing(LevelFilter::from_environment(nullptr), "any"), "..xxx"); }

}  // namespace
}  // namespace fickel::logging
