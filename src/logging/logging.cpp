#include "logging/logging.hpp"

#include <cstdlib>
#include <system_error>

#include "config/config.hpp"
#include "logging/background_writer.hpp"
#include "logging/logger.hpp"
#include "platform/platform.hpp"
#include "set_once.hpp"
#include "text/text.hpp"

namespace fickel::logging {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view logging_target = "fickel_lib::logging";

// Holding the writer keeps it running; it is never released, so a thread that logs
// while the process ends never finds it gone. stop_logging drains it before the end.
SetOnce<std::unique_ptr<BackgroundWriter>> LOG_GUARD;
// The process-wide sink; before it is set, events are discarded.
SetOnce<Logger> SINK;

// Filter and colour rule are read from the environment once, when a sink is made.
Logger logger_from_environment(LineOutput& output) {
    return Logger(LevelFilter::from_environment(std::getenv(filter_variable)),
                  color_mode_from_environment(std::getenv("NO_COLOR")), output);
}

}  // namespace

Result<fs::path> get_log_dir() {
    auto data = config::data_dir();
    if (!data) return fail(data);
    return *data / "logs";
}

Result<void> init_logging() {
    auto directory = get_log_dir();
    if (!directory) return fail(directory);
    if (auto created = platform::create_folder(*directory); !created) {
        return fail("Failed to create log directory: " + created.error());
    }

    auto writer = BackgroundWriter::start(*directory, std::chrono::system_clock::now);
    if (!writer) return fail(writer);
    BackgroundWriter& output = **writer;
    // A second writer is stopped again when the cell refuses it.
    if (!LOG_GUARD.set(std::move(*writer))) return fail("Logging already initialized");
    if (!SINK.set(logger_from_environment(output))) return fail("Logging already initialized");

    const Logger& logger = *SINK.get();
    if (logger.enabled(Level::Info, logging_target)) {
        auto shown = get_log_dir();
        if (!shown) return fail(shown);
        logger.log(Level::Info, logging_target,
                   "Logging initialized: log_dir=" + text::debug_quote(shown->string()) + ", level=info");
    }
    return {};
}

void use_stderr_sink() {
    // Never destroyed: other threads may still log while the process exits.
    static StderrOutput* const output = new StderrOutput;
    SINK.set(logger_from_environment(*output));
}

void stop_logging() {
    if (const auto* writer = LOG_GUARD.get()) (*writer)->stop();
}

void emit(Level level, std::string_view target, std::string_view message) {
    if (const Logger* logger = SINK.get()) logger->log(level, target, message);
}

}  // namespace fickel::logging
