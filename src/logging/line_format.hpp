#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "logging/logging.hpp"

namespace fickel::logging {

using TimePoint = std::chrono::system_clock::time_point;
// Injectable so that tests can choose the time, for example just before midnight.
using Clock = std::function<TimePoint()>;

enum class ColorMode { On, Off };

// On unless NO_COLOR is set to a non-empty value (one that is valid UTF-8).
ColorMode color_mode_from_environment(const char* no_color);

// One log line: UTC time stamp with microseconds, the level right-aligned in five
// characters, the target and a colon, the message, a line feed.
std::string format_line(TimePoint time, Level level, std::string_view target, std::string_view message,
                        ColorMode colors);

}  // namespace fickel::logging
