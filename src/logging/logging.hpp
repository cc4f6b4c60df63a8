#pragma once

// The log facility: events pass a level filter, are formatted on the emitting
// thread and are written by one background thread into logs/fickel.log.YYYY-MM-DD.

#include <filesystem>
#include <string>
#include <string_view>

#include "result.hpp"

namespace fickel::logging {

enum class Level { Trace, Debug, Info, Warn, Error };

inline constexpr std::string_view app_target = "fickel_lib";

// The environment variable with the level filter, for example "warn,fickel_lib=debug".
inline constexpr const char* filter_variable = "FICKEL_LOG";

// The data directory joined with "logs"; nothing is created.
Result<std::filesystem::path> get_log_dir();

// Once, after init_config. On failure start-up warns and calls use_stderr_sink().
Result<void> init_logging();

// The fallback: same filter, format and colour rule, written to the standard error stream.
void use_stderr_sink();

// Writes out what is queued and ends the writer thread, before the process ends;
// events emitted afterwards are dropped.
void stop_logging();

// Never blocks and never fails; a filtered line, a full queue or a failed write loses the line.
void emit(Level level, std::string_view target, std::string_view message);

inline void info(std::string_view message) { emit(Level::Info, app_target, message); }
inline void warn(std::string_view message) { emit(Level::Warn, app_target, message); }

}  // namespace fickel::logging
