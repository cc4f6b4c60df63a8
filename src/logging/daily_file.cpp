/*
 * Keeps one open log file per UTC day in a directory and switches to a new file when the clock
 * passes the next midnight. open uses the injected clock to open today's file. write compares the
 * current time against m_next_day, the start of the day after the current file's, and reopens
 * before writing the line. Write and flush errors are cleared from the stream instead of being
 * reported.
 */
#include "logging/daily_file.hpp"

#include <cerrno>
#include <system_error>

#include "platform/platform.hpp"
#include "text/text.hpp"

namespace fickel::logging {

namespace fs = std::filesystem;
using std::chrono::sys_days;

namespace {

fs::path day_file_path(const fs::path& directory, sys_days day) {
    const std::chrono::year_month_day date{day};
    char name[32];
    // The year is padded to four digits, and the month and day to two each.
    std::snprintf(name, sizeof name, "fickel.log.%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return directory / name;
}

sys_days day_of(TimePoint time) { return std::chrono::floor<std::chrono::days>(time); }

}  // namespace

DailyFile::DailyFile(fs::path directory, Clock clock, File file, sys_days day)
    : m_directory(std::move(directory)), m_clock(std::move(clock)), m_file(std::move(file)),
      m_next_day(day + std::chrono::days{1}) {}

Result<DailyFile::File> DailyFile::open_day(const fs::path& directory, sys_days day) {
    const fs::path path = day_file_path(directory, day);
    // Opened for appending; the "e" flag asks the C library for close-on-exec where it supports
    // it.
    File file(std::fopen(path.c_str(), "ae"));
    if (!file)
        return fail("Failed to open log file " + text::debug_quote(path.string()) + ": " +
                    platform::fs_error_text(errno));
    return file;
}

Result<DailyFile> DailyFile::open(fs::path directory, Clock clock) {
    const sys_days today = day_of(clock());
    auto file = open_day(directory, today);
    if (!file) return fail(file);
    return DailyFile(std::move(directory), std::move(clock), std::move(*file), today);
}

void DailyFile::write(std::string_view line) {
    if (const TimePoint now = m_clock(); now >= m_next_day) {
        const sys_days today = day_of(now);
        // The next switch time moves forward even when the open fails, so the new day's file is
        // tried again only after the following midnight.
        m_next_day = today + std::chrono::days{1};
        // A folder that cannot be made shows as the day's file failing to open.
        (void)platform::create_folder(m_directory);
        if (auto file = open_day(m_directory, today)) {
            std::fflush(m_file.get());
            m_file = std::move(*file);
        } else {
            std::fprintf(stderr, "%s; writing to the previous day's log file\n", file.error().c_str());
        }
    }
    // A failed write would leave the stream's error flag set; clearing it lets later lines be
    // tried again.
    if (std::fwrite(line.data(), 1, line.size(), m_file.get()) != line.size()) std::clearerr(m_file.get());
}

void DailyFile::flush() {
    if (std::fflush(m_file.get()) != 0) std::clearerr(m_file.get());
}

}  // namespace fickel::logging
