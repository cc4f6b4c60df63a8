/*
 * Fits a wanted window size into a work area and centres it there.
 */
#include "shell/window_placement.hpp"

#include <algorithm>

namespace fickel::shell {

ScreenArea place_window(int width, int height, const ScreenArea& work_area) {
    if (work_area.width <= 0 || work_area.height <= 0) return {work_area.x, work_area.y, width, height};
    const int fitted_width = std::min(width, work_area.width);
    const int fitted_height = std::min(height, work_area.height);
    // Example: 1200×600 in a 1000×900 area at (0,0) becomes 1000×600 at (0,150).
    return {work_area.x + (work_area.width - fitted_width) / 2, work_area.y + (work_area.height - fitted_height) / 2,
            fitted_width, fitted_height};
}

}  // namespace fickel::shell
