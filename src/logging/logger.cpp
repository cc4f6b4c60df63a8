/*
 * Filters each event, formats it and hands the line to the output.
 */
#include "logging/logger.hpp"

#include <cstdio>

namespace fickel::logging {

// The fwrite result is not checked, so a failed write loses the line.
void StderrOutput::write_line(std::string line) { std::fwrite(line.data(), 1, line.size(), stderr); }

Logger::Logger(LevelFilter filter, ColorMode colors, LineOutput& output, Clock clock)
    : m_filter(std::move(filter)), m_colors(colors), m_output(&output), m_clock(std::move(clock)) {}

void Logger::log(Level level, std::string_view target, std::string_view message) const {
    // The filter runs first, so the clock and the formatting run only for events that pass.
    if (!enabled(level, target)) return;
    m_output->write_line(format_line(m_clock(), level, target, message, m_colors));
}

}  // namespace fickel::logging
