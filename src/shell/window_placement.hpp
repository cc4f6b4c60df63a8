#pragma once

// Where the window opens: the size the application asks for, kept inside the monitor's work
// area, so that a small screen still shows all of the window.

namespace fickel::shell {

// A rectangle in the screen's pixels.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenArea&) const = default;
};

// The wanted inner size, or the work area's where that is smaller, centred on the work area.
// A work area of no size (none known) keeps the wanted size.
ScreenArea place_window(int width, int height, const ScreenArea& work_area);

}  // namespace fickel::shell
