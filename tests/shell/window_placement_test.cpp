/*
 * Tests that `place_window(width, height, work_area)` centres the wanted size inside the work area
 * and shrinks each side that does not fit down to the work area's size, keeping the area's origin
 * on that axis.
 */
#include "shell/window_placement.hpp"

#include <gtest/gtest.h>

namespace fickel::shell {
namespace {

TEST(PlaceWindow, KeepsTheWantedSizeWhereItFitsAndShrinksToTheWorkAreaWhereNot) {
    struct Case {
        const char* screen;
        ScreenArea work_area;
        ScreenArea placed;
    };
    // Worked numbers for "larger": x = (1600 − 1400) / 2 = 100 and y = (1000 − 800) / 2 = 100. For
    // "narrower only", the width shrinks to 1024 at x = 0, and y = (900 − 800) / 2 = 50. For the
    // larger second monitor, x = 1920 + (2560 − 1400) / 2.
    const Case cases[] = {
        {"larger", {0, 0, 1600, 1000}, {100, 100, 1400, 800}},
        {"exactly as large", {0, 0, 1400, 800}, {0, 0, 1400, 800}},
        {"a laptop with a panel at the top", {0, 27, 1366, 741}, {0, 27, 1366, 741}},
        {"narrower only", {0, 0, 1024, 900}, {0, 50, 1024, 800}},
        {"a second monitor right of the first", {1920, 0, 1280, 700}, {1920, 0, 1280, 700}},
        {"a second monitor, larger", {1920, 40, 2560, 1400}, {1920 + 580, 40 + 300, 1400, 800}},
    };
    for (const Case& c : cases) EXPECT_EQ(place_window(1400, 800, c.work_area), c.placed) << c.screen;
}

TEST(PlaceWindow, AWorkAreaOfNoSizeKeepsTheWantedSize) {
    // A default `ScreenArea` has zero size, and then the wanted size is kept at the origin instead
    // of shrinking to nothing.
    EXPECT_EQ(place_window(1400, 800, {}), (ScreenArea{0, 0, 1400, 800}));
}

}  // namespace
}  // namespace fickel::shell
