/*
 * Checks that the program exits with status 101 and its error line when no display variable is set
 * and the shell cannot open a display.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/run.hpp"
#include "support/temp_home.hpp"

namespace fickel::app {
namespace {

TEST(RunDeathTest, StopsWithStatus101WhenTheShellCannotOpenADisplay) {
    // The threadsafe style re-runs the test binary for the death statement, so the unset variables
    // affect only that process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::TempHome home;
    EXPECT_EXIT(
        {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            run_with(system_desktop(), shell::Automation::Off);
        },
        ::testing::ExitedWithCode(101),
        "An error occurred while running the application: GTK could not open a display");
}

}  // namespace
}  // namespace fickel::app
