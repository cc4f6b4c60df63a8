/*
 * Tests DailyFile and BackgroundWriter against a hand-set clock in a temporary home. Lines go to a
 * file named for the current UTC date, and a write that finds the date has moved on switches
 * files. Reopening on the same day appends. When the next day's file cannot be opened, writes
 * continue to the previous one after one message on stderr. BackgroundWriter must write queued
 * lines in order and have written them all once it is destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "logging/background_writer.hpp"
#include "logging/daily_file.hpp"
#include "logging/log_files.hpp"
#include "support/temp_home.hpp"

namespace fickel::logging {
namespace {

using namespace std::chrono;
using Files = std::map<std::string, std::string>;

// A clock the test sets by hand.
struct ManualClock {
    // Atomic and shared, so a writer's clock, possibly read on another thread, sees each later set
    // without a data race.
    std::shared_ptr<std::atomic<TimePoint>> now = std::make_shared<std::atomic<TimePoint>>();
    void set(TimePoint time) { now->store(time); }
    Clock clock() const {
        // The lambda holds its own copy of the shared pointer, so the clock outlives this struct
        // if needed.
        return [now = now] { return now->load(); };
    }
};

const sys_days december_14 = sys_days{2025y / December / 14};

class DailyLogFile : public ::testing::Test {
protected:
    std::filesystem::path directory() const { return home.path() / "logs"; }
    void SetUp() override { std::filesystem::create_directories(directory()); }

    testing::TempHome home;
    ManualClock time;
};

// One microsecond before midnight still writes to the first day's file. The switch happens at the
// next write, and 47 hours after the first midnight is still within the second day.
TEST_F(DailyLogFile, SwitchesAtUtcMidnight) {
    time.set(december_14 + 23h + 59min + 59s + 999999us);
    auto file = DailyFile::open(directory(), time.clock());
    ASSERT_TRUE(file.has_value()) << file.error();
    file->write("before\n");
    time.set(december_14 + 24h);
    file->write("after\n");
    time.set(december_14 + 47h);
    file->write("later\n");
    file->flush();
    EXPECT_EQ(testing::log_files(directory()),
              (Files{{"fickel.log.2025-12-14", "before\n"}, {"fickel.log.2025-12-15", "after\nlater\n"}}));
}

// With the local zone far ahead of UTC, the local date changes between the two writes, yet both
// land in one file.
TEST_F(DailyLogFile, LocalMidnightPlaysNoPart) {
    ::setenv("TZ", "Pacific/Kiritimati", 1);  // UTC+14: the local date changes at 10:00 UTC
    ::tzset();
    time.set(december_14 + 9h + 59min);
    auto file = DailyFile::open(directory(), time.clock());
    ASSERT_TRUE(file.has_value()) << file.error();
    file->write("a\n");
    time.set(december_14 + 10h + 1min);
    file->write("b\n");
    file->flush();
    ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(testing::log_files(directory()), (Files{{"fickel.log.2025-12-14", "a\nb\n"}}));
}

// The first handle is destroyed before the second opens, and both lines end up in one file, so
// opening must not truncate.
TEST_F(DailyLogFile, ReopeningTheSameDayAppends) {
    time.set(december_14 + 8h);
    for (const char* line : {"first start\n", "second start\n"}) {
        auto file = DailyFile::open(directory(), time.clock());
        ASSERT_TRUE(file.has_value()) << file.error();
        file->write(line);
    }
    EXPECT_EQ(testing::log_files(directory()), (Files{{"fickel.log.2025-12-14", "first start\nsecond start\n"}}));
}

// The directory is removed mid-run; the write after the day changes must recreate it before
// opening the new file.
TEST_F(DailyLogFile, RecreatesAMissingDirectoryAtTheSwitch) {
    time.set(december_14 + 12h);
    auto file = DailyFile::open(directory(), time.clock());
    ASSERT_TRUE(file.has_value()) << file.error();
    std::filesystem::remove_all(directory());
    time.set(december_14 + 36h);
    file->write("next day\n");
    file->flush();
    EXPECT_EQ(testing::log_files(directory()), (Files{{"fickel.log.2025-12-15", "next day\n"}}));
}

// A directory under the next day's file name makes its open fail. Exactly one complaint is printed
// for the two writes, and both lines stay in the old file.
TEST_F(DailyLogFile, KeepsThePreviousFileWhenTheNextCannotBeOpened) {
    std::filesystem::create_directory(directory() / "fickel.log.2025-12-15");
    time.set(december_14 + 23h);
    auto file = DailyFile::open(directory(), time.clock());
    ASSERT_TRUE(file.has_value()) << file.error();
    time.set(december_14 + 25h);
    ::testing::internal::CaptureStderr();
    file->write("still here\n");
    file->write("and here\n");
    const std::string complaint = ::testing::internal::GetCapturedStderr();
    file->flush();
    EXPECT_EQ(complaint, "Failed to open log file \"" + (directory() / "fickel.log.2025-12-15").string() +
                             "\": Is a directory (os error 21); writing to the previous day's log file\n");
    EXPECT_EQ(testing::log_files(directory())["fickel.log.2025-12-14"], "still here\nand here\n");
}

// At open there is no earlier file to fall back on, so the same failure is returned as an error
// text.
TEST_F(DailyLogFile, OpenFailsWithATextThatSaysSo) {
    time.set(december_14);
    std::filesystem::create_directory(directory() / "fickel.log.2025-12-14");
    auto file = DailyFile::open(directory(), time.clock());
    ASSERT_FALSE(file.has_value());
    EXPECT_EQ(file.error(), "Failed to open log file \"" + (directory() / "fickel.log.2025-12-14").string() +
                                "\": Is a directory (os error 21)");
}

// Waiting until the file holds all 1000 lines before moving the clock keeps the midnight switch
// from landing among them. Leaving the scope must still get the last line into the new day's file.
TEST_F(DailyLogFile, BackgroundWriterWritesQueuedLinesInOrderAndSwitchesAtMidnight) {
    time.set(december_14 + 23h);
    std::string expected;
    {
        auto writer = BackgroundWriter::start(directory(), time.clock());
        ASSERT_TRUE(writer.has_value()) << writer.error();
        for (int i = 0; i < 1000; ++i) {
            (*writer)->write_line(std::to_string(i) + "\n");
            expected += std::to_string(i) + "\n";
        }
        ASSERT_TRUE(
            testing::wait_until([&] { return testing::log_files(directory())["fickel.log.2025-12-14"] == expected; }));
        time.set(december_14 + 24h);
        (*writer)->write_line("tomorrow\n");
    }
    EXPECT_EQ(testing::log_files(directory()),
              (Files{{"fickel.log.2025-12-14", expected}, {"fickel.log.2025-12-15", "tomorrow\n"}}));
}

}  // namespace
}  // namespace fickel::logging
