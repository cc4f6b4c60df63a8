/*
 * Builds one human-readable log line per event. format_line appends the time stamp, the level
 * word, the target with a colon, then the message. When colours are on, append wraps every part
 * except the message and the spaces in an escape sequence and a reset. The time stamp is built
 * separately by timestamp, the level's word and colour come from style_of, and
 * color_mode_from_environment decides whether colours are used.
 */
#include "logging/line_format.hpp"

#include <cstdio>

#include "text/text.hpp"

namespace fickel::logging {

namespace {

constexpr std::string_view dim = "\x1b[2m";
constexpr std::string_view reset = "\x1b[0m";

struct LevelStyle {
    std::string_view word;  // right-aligned in five characters
    std::string_view color;
};

// Indexes the table by the enum's value, with Trace as 0 up to Error as 4, so the table must keep
// the enum's order.
LevelStyle style_of(Level level) {
    static constexpr LevelStyle styles[] = {
        {"TRACE", "\x1b[35m"}, {"DEBUG", "\x1b[34m"}, {" INFO", "\x1b[32m"},
        {" WARN", "\x1b[33m"}, {"ERROR", "\x1b[31m"},
    };
    return styles[static_cast<int>(level)];
}

// Flooring to days gives the UTC date, and the rest of the day gives the clock time; flooring also
// puts times before the epoch on the right day. For example, 1.5 s past a midnight ends the stamp
// in "T00:00:01.500000Z".
std::string timestamp(TimePoint time) {
    using namespace std::chrono;
    const auto micros = floor<microseconds>(time);
    const auto day = floor<days>(micros);
    const year_month_day date{day};
    const hh_mm_ss clock{micros - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%06lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<long long>(clock.subseconds().count()));
    // The stamp takes 27 characters, so the 40-byte buffer is never cut short.
    return text;
}

// Wraps the part in a colour and the reset sequence when colours are on.
void append(std::string& line, std::string_view part, std::string_view color, ColorMode colors) {
    if (colors == ColorMode::On) line += color;
    line += part;
    if (colors == ColorMode::On) line += reset;
}

}  // namespace

// Only a value that is non-empty and valid UTF-8 turns colours off; an empty or malformed value
// leaves them on.
ColorMode color_mode_from_environment(const char* no_color) {
    const bool set = no_color != nullptr && *no_color != '\0' && text::is_valid_utf8(no_color);
    return set ? ColorMode::Off : ColorMode::On;
}

std::string format_line(TimePoint time, Level level, std::string_view target, std::string_view message,
                        ColorMode colors) {
    std::string line;
    // The 64 bytes cover the stamp, the level word, the spaces and the escape sequences.
    line.reserve(64 + target.size() + message.size());
    append(line, timestamp(time), dim, colors);
    line += ' ';
    const LevelStyle style = style_of(level);
    append(line, style.word, style.color, colors);
    line += ' ';
    append(line, target, dim, colors);
    // The colon gets its own dim span, so the target's reset comes before it.
    append(line, ":", dim, colors);
    line += ' ';
    line += message;
    line += '\n';
    return line;
}

}  // namespace fickel::logging
