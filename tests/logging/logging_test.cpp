/*
 * Drives logging end to end, with each start run in a child process so the process-wide state
 * begins fresh every time. The first test joins a logger and a background writer under a fixed
 * clock. The rest go through init_logging, stop_logging and use_stderr_sink. start_in_child sets
 * NO_COLOR and FICKEL_LOG, starts configuration and then logging, emits four sample events and
 * polls the log folder until enough lines have arrived. lines_without_times, started_line and
 * colored build the exact expected file text with the time stamps masked. with_captured_stderr
 * points the child's descriptor 2 at a file so the fallback sink and early events can be checked.
 */
#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <regex>

#include "config/config.hpp"
#include "logging/background_writer.hpp"
#include "logging/log_files.hpp"
#include "logging/logger.hpp"
#include "logging/logging.hpp"
#include "support/child_process.hpp"
#include "support/temp_home.hpp"

namespace fickel::logging {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

TEST(Logger, FilteredEventsNeverReachTheFile) {
    testing::TempHome home;
    // The fixed clock puts every line at the same instant and picks the file's day, so the whole
    // file text can be compared exactly.
    const TimePoint noon = sys_days{2025y / December / 14} + 12h;
    const Clock clock = [noon] { return noon; };
    {
        auto writer = BackgroundWriter::start(home.path(), clock);
        ASSERT_TRUE(writer.has_value()) << writer.error();
        // The filter keeps warn and above by default and info and above for the logging target. So
        // the info on the plain target and the debug on the logging target are dropped, and the
        // other two are kept in order.
        const Logger logger(*LevelFilter::parse("warn,fickel_lib::logging=info"), ColorMode::Off, **writer, clock);
        logger.log(Level::Info, "fickel_lib", "Password set for user: ada");
        logger.log(Level::Warn, "fickel_lib", "Failed password verification attempt for user: ada");
        logger.log(Level::Info, "fickel_lib::logging", "kept");
        logger.log(Level::Debug, "fickel_lib::logging", "dropped");
    }
    EXPECT_EQ(testing::log_files(home.path())["fickel.log.2025-12-14"],
              "2025-12-14T12:00:00.000000Z  WARN fickel_lib: Failed password verification attempt for user: ada\n"
              "2025-12-14T12:00:00.000000Z  INFO fickel_lib::logging: kept\n");
}

// What a start-up in a fresh process leaves: init_logging's answer, the events the
// body emits afterwards, and the log files once they have arrived.
struct StartUp {
    std::string answer;
    std::map<std::string, std::string> files;
};

void set_variable(const char* name, const std::optional<std::string>& value) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
}

// Starts logging in a child with the given variables, emits the program's four
// sample events and waits for the expected number of lines.
std::string start_in_child(const std::optional<std::string>& no_color, const std::optional<std::string>& filter,
                           std::size_t lines_expected) {
    return testing::run_in_child([&] {
        set_variable("NO_COLOR", no_color);
        set_variable("FICKEL_LOG", filter);
        config::init_config().value();
        auto started = init_logging();
        if (!started) return "error: " + started.error();
        info("Password set for user: ada");
        warn("Failed password change attempt for user: ada");
        emit(Level::Debug, "fickel_lib", "a debug event");
        emit(Level::Error, "WebKit", "an event of a library");
        // Lines are counted over every file in the folder, so a run that appends to an existing
        // file must ask for the total, not just its new lines.
        const fs::path directory = get_log_dir().value();
        // The wait's outcome is not checked: if lines fall short, the child still answers "ok",
        // and the caller's comparison of the file text shows what is missing.
        testing::wait_until([&] {
            std::size_t lines = 0;
            for (const auto& [name, content] : testing::log_files(directory))
                lines += std::ranges::count(content, '\n');
            return lines >= lines_expected;
        });
        return std::string("ok");
    });
}

TEST(StopLogging, WritesOutEveryQueuedLineAndDropsLaterOnes) {
    testing::TempHome home;
    const std::string answer = testing::run_in_child([] {
        config::init_config().value();
        if (auto started = init_logging(); !started) return "error: " + started.error();
        // All 500 events are queued back to back before the stop, so the count shows stop_logging
        // wrote out every one still waiting.
        for (int i = 0; i < 500; ++i) info("line " + std::to_string(i));
        stop_logging();
        // This event is logged after the stop and must not reach the file, or the count would be
        // 502.
        info("after the stop");
        // What the file holds now, with no waiting: the writer is done.
        std::size_t lines = 0;
        for (const auto& [name, content] : testing::log_files(get_log_dir().value())) {
            lines += std::ranges::count(content, '\n');
        }
        return std::to_string(lines);
    });
    EXPECT_EQ(answer, "501");  // the start-up line and the 500
}

// The log lines of the home's default log directory, with each time stamp replaced by
// "<time>"; fails the test when a time stamp is not in the expected form.
std::string lines_without_times(const testing::TempHome& home) {
    const auto files = testing::log_files(home.path() / ".fickel" / "logs");
    EXPECT_EQ(files.size(), 1u);
    if (files.empty()) return "<no file>";
    EXPECT_TRUE(std::regex_match(files.begin()->first, std::regex(R"(fickel\.log\.\d{4}-\d{2}-\d{2})")));
    // Static, so the stamp pattern is compiled once. A stamp is a UTC time with six fraction
    // digits; any other form stays in the text and fails the comparison.
    static const std::regex stamp(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{6}Z)");
    return std::regex_replace(files.begin()->second, stamp, "<time>");
}

std::string started_line(const testing::TempHome& home) {
    // Every expected use of this line has level=info, including the case whose filter is debug.
    return "Logging initialized: log_dir=\"" + (home.path() / ".fickel" / "logs").string() + "\", level=info\n";
}

std::string colored(std::string_view level_color, std::string_view level, std::string_view target) {
    // Mirrors the coloured layout: the time stamp, the target and the colon each sit in their own
    // escaped span, and the level sits in the colour passed, already padded to five characters by
    // the caller.
    return "\x1b[2m<time>\x1b[0m " + std::string(level_color) + std::string(level) + "\x1b[0m \x1b[2m" +
           std::string(target) + "\x1b[0m\x1b[2m:\x1b[0m ";
}

TEST(InitLogging, FirstStartWritesTheColouredStartUpLineFirst) {
    testing::TempHome home;
    // An unset NO_COLOR and an empty one both leave colour on. Removing the home's program folder
    // before each pass gives each start a fresh file.
    for (const std::optional<std::string>& no_color : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        fs::remove_all(home.path() / ".fickel");
        ASSERT_EQ(start_in_child(no_color, std::nullopt, 4), "ok");
        EXPECT_EQ(lines_without_times(home),
                  colored("\x1b[32m", " INFO", "fickel_lib::logging") + started_line(home) +
                      colored("\x1b[32m", " INFO", "fickel_lib") + "Password set for user: ada\n" +
                      colored("\x1b[33m", " WARN", "fickel_lib") + "Failed password change attempt for user: ada\n" +
                      colored("\x1b[31m", "ERROR", "WebKit") + "an event of a library\n");
    }
}

TEST(InitLogging, NoColorAndTheFilterVariable) {
    struct Case {
        std::optional<std::string> no_color;
        std::optional<std::string> filter;
        std::string lines;
    };
    testing::TempHome home;
    const std::string start = "<time>  INFO fickel_lib::logging: " + started_line(home);
    const std::string set = "<time>  INFO fickel_lib: Password set for user: ada\n";
    const std::string failed = "<time>  WARN fickel_lib: Failed password change attempt for user: ada\n";
    const std::string debug = "<time> DEBUG fickel_lib: a debug event\n";
    const std::string library = "<time> ERROR WebKit: an event of a library\n";
    // With NO_COLOR at "1" the lines are plain. Without FICKEL_LOG, or with text that is no
    // filter, the level is info. "warn" drops the start-up line and the first event. A directive
    // for the program's target also covers its logging sub-target. With only a target directive,
    // the foreign target's error is dropped.
    const Case cases[] = {
        {"1", std::nullopt, start + set + failed + library},
        {"1", "warn", failed + library},
        {"1", "debug", start + set + failed + debug + library},
        {"1", "not a filter", start + set + failed + library},
        {"1", "warn,fickel_lib=debug", start + set + failed + debug + library},
        {"1", "fickel_lib=warn", failed},
    };
    for (const Case& c : cases) {
        fs::remove_all(home.path() / ".fickel");
        // The line count is read from the expected text, so the child waits for exactly as many
        // lines as the case shows.
        const std::size_t lines = static_cast<std::size_t>(std::ranges::count(c.lines, '\n'));
        ASSERT_EQ(start_in_child(c.no_color, c.filter, lines), "ok");
        EXPECT_EQ(lines_without_times(home), c.lines) << c.filter.value_or("<unset>");
    }
}

TEST(InitLogging, TwoStartsOnOneDayAppendToTheSameFile) {
    testing::TempHome home;
    // This child waits for four lines because the count covers the whole file, which already holds
    // the first run's two.
    ASSERT_EQ(start_in_child("1", "warn", 2), "ok");
    ASSERT_EQ(start_in_child("1", "warn", 4), "ok");
    const std::string failed = "<time>  WARN fickel_lib: Failed password change attempt for user: ada\n";
    const std::string library = "<time> ERROR WebKit: an event of a library\n";
    EXPECT_EQ(lines_without_times(home), failed + library + failed + library);
}

TEST(InitLogging, SecondCallIsRefusedAndTheFirstSinkStays) {
    testing::TempHome home;
    const std::string answer = testing::run_in_child([] {
        ::setenv("NO_COLOR", "1", 1);
        config::init_config().value();
        init_logging().value();
        const std::string second = init_logging().error();
        info("after the second call");
        // Waiting for the event sent after the refused call shows that the first sink still takes
        // events.
        testing::wait_until([] {
            return testing::log_files(get_log_dir().value()).begin()->second.find("after") != std::string::npos;
        });
        return second;
    });
    EXPECT_EQ(answer, "Logging already initialized");
    EXPECT_EQ(lines_without_times(home), "<time>  INFO fickel_lib::logging: " + started_line(home) +
                                             "<time>  INFO fickel_lib: after the second call\n");
}

// Runs the body in a child whose standard error stream goes to a file, and answers
// what the body answered, a bar, and what was written to the stream.
std::string with_captured_stderr(const testing::TempHome& home, const std::function<std::string()>& body) {
    const fs::path captured = home.path() / "stderr.txt";
    const std::string answer = testing::run_in_child([&] {
        // Only the child's descriptor 2 is replaced, so the test process keeps its own error
        // stream; O_TRUNC empties any earlier capture.
        const int fd = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        return body();
    });
    // A bar separates the body's answer from the captured text, and a missing capture file reads
    // as empty.
    return answer + "|" + platform::read_file(captured).value_or("");
}

TEST(InitLogging, FailureLeavesTheStderrFallbackWithTheSameRules) {
    testing::TempHome home;
    fs::create_directories(home.path() / ".fickel");
    // A plain file where the log folder belongs makes creating the folder fail with "Not a
    // directory".
    ASSERT_TRUE(platform::replace_file(home.path() / ".fickel" / "logs", "a file").has_value());
    const std::string seen = with_captured_stderr(home, [] {
        ::setenv("NO_COLOR", "1", 1);
        ::setenv("FICKEL_LOG", "warn", 1);
        config::init_config().value();
        // Events after the failed start and before use_stderr_sink are dropped. After it, the warn
        // filter drops the info and lets the warning through, uncoloured because NO_COLOR is set,
        // so the capture holds exactly one line.
        const std::string answer = init_logging().error();
        info("Password set for user: ada");
        warn("Failed password verification attempt for user: ada");
        use_stderr_sink();
        info("Password set for user: ada");
        warn("Failed password verification attempt for user: ada");
        return answer;
    });
    EXPECT_TRUE(
        std::regex_match(seen, std::regex("Failed to create log directory: Not a directory \\(os error 20\\)\\|"
                                          "\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{6}Z  WARN fickel_lib: "
                                          "Failed password verification attempt for user: ada\n")))
        << seen;
}

TEST(InitLogging, EventsBeforeSetUpAreDiscarded) {
    testing::TempHome home;
    const std::string seen = with_captured_stderr(home, [] {
        warn("nobody hears this");
        return std::string("ok");
    });
    EXPECT_EQ(seen, "ok|");
}

TEST(InitLogging, ErrorsOfTheDirectory) {
    testing::TempHome home;
    fs::create_directories(home.path() / ".fickel" / "logs");
    const std::string not_a_folder = testing::run_in_child([&] {
        // The saved configuration's first field names a path beneath a plain file, so making the
        // log folder there fails, even though the default log folder exists.
        config::save_config(config::AppConfig{{(home.path() / "file" / "data").string()}, {}, {}}).value();
        platform::replace_file(home.path() / "file", "").value();
        config::init_config().value();
        return init_logging().error();
    });
    EXPECT_EQ(not_a_folder, "Failed to create log directory: Not a directory (os error 20)");
    // Removing the saved configuration lets the second child fall back to the default folder under
    // the home.
    fs::remove(home.path() / ".fickel" / "config.toml");
    if (!testing::can_drop_home_folder()) GTEST_SKIP() << "needs root to run as a user without passwd entry";
    const std::string no_home = testing::run_in_child([] {
        config::init_config().value();
        testing::drop_home_folder();
        // Both calls report the same text once no home directory can be found.
        return get_log_dir().error() + "|" + init_logging().error();
    });
    EXPECT_EQ(no_home, "Cannot determine home directory|Cannot determine home directory");
}

}  // namespace
}  // namespace fickel::logging
