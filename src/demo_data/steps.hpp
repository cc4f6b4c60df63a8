#pragma once

// What the two generators share: the months of the window, date texts, and the
// drawn monthly steps. The savings and loan steps are the same objects for the
// balances and for the transfer and amortization, so those always match.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace fickel::demo_data {

// Months of the window: 0 is seventeen months back, 17 the current month.
inline constexpr int last_window_month = 17;

// A month of the window anchored on its 5th.
std::chrono::year_month_day window_month(std::chrono::year_month_day today, int i);

// "YYYY-MM-DD".
std::string date_text(std::chrono::year_month_day date);

// (draw of multiplier × i + offset) mod modulus, plus base.
struct DrawStep {
    std::uint64_t multiplier;
    std::uint64_t offset;
    std::int64_t modulus;
    std::int64_t base;

    std::int64_t at(int i) const;
};

// A running balance's monthly move: the drawn step added (direction +1) or
// subtracted (-1), then raised to the lower bound and lowered to the upper, if any.
struct BalanceStep {
    struct Bounds {
        std::int64_t lowest;
        std::int64_t highest;
    };
    DrawStep step;
    std::int64_t direction;
    std::optional<Bounds> bounds;

    std::int64_t after(std::int64_t amount, int i) const;
};

inline constexpr DrawStep savings_step{251, 2003, 3001, 500};
inline constexpr DrawStep loan_step{1021, 4007, 4001, 3000};

}  // namespace fickel::demo_data
