/*
 * Implements the shared window arithmetic, date texts and the drawn monthly steps.
 */
#include "demo_data/steps.hpp"

#include <algorithm>
#include <cstdio>

#include "demo_data/demo_data.hpp"

namespace fickel::demo_data {

namespace chr = std::chrono;

chr::year_month_day window_month(chr::year_month_day today, int i) {
    // Month i lies 17 − i months before today's month, so i = 17 is the current month; year_month
    // arithmetic carries across year boundaries.
    const chr::year_month month = chr::year_month(today.year(), today.month()) - chr::months(last_window_month - i);
    return month / chr::day(5);
}

std::string date_text(chr::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::int64_t DrawStep::at(int i) const {
    // demo_draw is non-negative, so the result lies in base to base + modulus − 1; savings_step
    // gives 500 to 3500.
    return demo_draw(multiplier * static_cast<std::uint64_t>(i) + offset) % modulus + base;
}

std::int64_t BalanceStep::after(std::int64_t amount, int i) const {
    const std::int64_t moved = amount + direction * step.at(i);
    return bounds ? std::clamp(moved, bounds->lowest, bounds->highest) : moved;
}

}  // namespace fickel::demo_data
