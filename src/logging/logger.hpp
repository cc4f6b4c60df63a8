#pragma once

#include <string>
#include <string_view>

#include "logging/level_filter.hpp"
#include "logging/line_format.hpp"

namespace fickel::logging {

// Where formatted lines go. Must never block the caller on the disk.
class LineOutput {
public:
    virtual ~LineOutput() = default;
    virtual void write_line(std::string line) = 0;
};

// The fallback destination: the standard error stream.
class StderrOutput final : public LineOutput {
public:
    void write_line(std::string line) override;
};

// A sink: the filter and the colour rule in front of one output. Lines are formatted
// on the emitting thread, only for events that pass.
class Logger {
public:
    Logger(LevelFilter filter, ColorMode colors, LineOutput& output, Clock clock = std::chrono::system_clock::now);

    bool enabled(Level level, std::string_view target) const { return m_filter.allows(level, target); }
    void log(Level level, std::string_view target, std::string_view message) const;

private:
    LevelFilter m_filter;
    ColorMode m_colors;
    LineOutput* m_output;
    Clock m_clock;
};

}  // namespace fickel::logging
