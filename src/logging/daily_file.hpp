#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "logging/line_format.hpp"
#include "result.hpp"

namespace fickel::logging {

// fickel.log.YYYY-MM-DD in one directory, by the UTC date: opened for appending and
// switched at the first line written at or after midnight UTC.
class DailyFile {
public:
    // Opens the current day's file; fails with a text that says so.
    static Result<DailyFile> open(std::filesystem::path directory, Clock clock);

    // Drops the line when it cannot be written. When the next day's file cannot be
    // opened, says so on the standard error stream and stays with the current file.
    void write(std::string_view line);
    void flush();

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, Closer>;

    DailyFile(std::filesystem::path directory, Clock clock, File file, std::chrono::sys_days day);
    static Result<File> open_day(const std::filesystem::path& directory, std::chrono::sys_days day);

    std::filesystem::path m_directory;
    Clock m_clock;
    File m_file;
    std::chrono::sys_days m_next_day;
};

}  // namespace fickel::logging
