/*
 * Fixes the exact bytes format_line writes. A line is a UTC timestamp with six fractional digits,
 * the level right-aligned to five characters, the target, a colon and the message, ending in a
 * newline. With colour on, the timestamp, target and colon each get their own escape pair, the
 * level gets one that varies by level, and the message is written untouched.
 * color_mode_from_environment picks the mode from a variable's value.
 */
#include <gtest/gtest.h>

#include "logging/line_format.hpp"
#include "support/case_name.hpp"

namespace fickel::logging {
namespace {

using namespace std::chrono;

// 2025-12-14T09:05:07.123456789Z
const TimePoint sample_time =
    sys_days{2025y / December / 14} + 9h + 5min + 7s + duration_cast<system_clock::duration>(123456789ns);

// One level with its expected plain and coloured lines.
struct LineCase {
    std::string name;
    Level level;
    std::string plain;
    std::string colored;
};

class LogLine : public ::testing::TestWithParam<LineCase> {};

// The sample's nanoseconds .123456789 appear as .123456, so digits beyond microseconds are
// dropped, not rounded up.
TEST_P(LogLine, IsWrittenByteForByte) {
    EXPECT_EQ(format_line(sample_time, GetParam().level, "fickel_lib", "User deleted: ada", ColorMode::Off),
              GetParam().plain);
    EXPECT_EQ(format_line(sample_time, GetParam().level, "fickel_lib", "User deleted: ada", ColorMode::On),
              GetParam().colored);
}

// Everything after the level is shared by every level's coloured line.
const std::string colored_tail = " \x1b[2mfickel_lib\x1b[0m\x1b[2m:\x1b[0m User deleted: ada\n";

INSTANTIATE_TEST_SUITE_P(
    Levels, LogLine,
    ::testing::Values(
        LineCase{"Trace", Level::Trace, "2025-12-14T09:05:07.123456Z TRACE fickel_lib: User deleted: ada\n",
                 "\x1b[2m2025-12-14T09:05:07.123456Z\x1b[0m \x1b[35mTRACE\x1b[0m" + colored_tail},
        LineCase{"Debug", Level::Debug, "2025-12-14T09:05:07.123456Z DEBUG fickel_lib: User deleted: ada\n",
                 "\x1b[2m2025-12-14T09:05:07.123456Z\x1b[0m \x1b[34mDEBUG\x1b[0m" + colored_tail},
        LineCase{"Info", Level::Info, "2025-12-14T09:05:07.123456Z  INFO fickel_lib: User deleted: ada\n",
                 "\x1b[2m2025-12-14T09:05:07.123456Z\x1b[0m \x1b[32m INFO\x1b[0m" + colored_tail},
        LineCase{"Warn", Level::Warn, "2025-12-14T09:05:07.123456Z  WARN fickel_lib: User deleted: ada\n",
                 "\x1b[2m2025-12-14T09:05:07.123456Z\x1b[0m \x1b[33m WARN\x1b[0m" + colored_tail},
        LineCase{"Error", Level::Error, "2025-12-14T09:05:07.123456Z ERROR fickel_lib: User deleted: ada\n",
                 "\x1b[2m2025-12-14T09:05:07.123456Z\x1b[0m \x1b[31mERROR\x1b[0m" + colored_tail}),
    testing::case_name);

// A local zone far ahead of UTC must not shift the date or hour. Small fields are zero-padded, so
// 6 microseconds become .000006.
TEST(LogLineTime, IsUtcWithZeroPaddedFieldsWhateverTheLocalZone) {
    ::setenv("TZ", "Pacific/Kiritimati", 1);
    ::tzset();
    const TimePoint early = sys_days{1987y / January / 2} + 3h + 4min + 5s + 6us;
    EXPECT_EQ(format_line(early, Level::Info, "t", "m", ColorMode::Off), "1987-01-02T03:04:05.000006Z  INFO t: m\n");
    ::unsetenv("TZ");
    ::tzset();
}

// Escape sequences and tabs inside the message pass through as given, and a target containing ::
// is written whole.
TEST(LogLineMessage, IsWrittenAsGivenWithoutColour) {
    EXPECT_EQ(
        format_line(sample_time, Level::Warn, "x::y", "a \x1b[31m b\tc", ColorMode::On),
        "\x1b[2m2025-12-14T09:05:07.123456Z\x1b[0m \x1b[33m WARN\x1b[0m \x1b[2mx::y\x1b[0m\x1b[2m:\x1b[0m a \x1b[31m b\tc\n");
}

// Colour is off for any non-empty value that is valid UTF-8, even 0. Unset, empty or invalid
// values leave it on.
TEST(ColorMode, OffOnlyForANonEmptyUnicodeNoColor) {
    EXPECT_EQ(color_mode_from_environment(nullptr), ColorMode::On);
    EXPECT_EQ(color_mode_from_environment(""), ColorMode::On);
    EXPECT_EQ(color_mode_from_environment("\xff"), ColorMode::On);
    EXPECT_EQ(color_mode_from_environment("1"), ColorMode::Off);
    EXPECT_EQ(color_mode_from_environment("0"), ColorMode::Off);
}

}  // namespace
}  // namespace fickel::logging
