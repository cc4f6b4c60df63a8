#include "demo_data/demo_data.hpp"

namespace fickel::demo_data {

std::int64_t demo_draw(std::uint64_t seed) {
    constexpr std::uint64_t multiplier = 1103515245;
    constexpr std::uint64_t increment = 12345;
    const std::uint64_t a = seed * multiplier + increment;
    const std::uint64_t b = (a * multiplier + increment) ^ (a >> 16);
    // Magnitude of b read as two's complement, computed unsigned so no value overflows.
    const std::uint64_t magnitude = (b >> 63) != 0 ? 0 - b : b;
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace fickel::demo_data
