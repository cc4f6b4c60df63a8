#pragma once

#include <filesystem>
#include <memory>
#include <thread>

#include "logging/daily_file.hpp"
#include "logging/line_queue.hpp"
#include "logging/logger.hpp"

namespace fickel::logging {

// One thread that appends queued lines to the day's file, flushing once per batch.
class BackgroundWriter final : public LineOutput {
public:
    // Opens the day's file in the directory (which must exist) and starts the thread.
    static Result<std::unique_ptr<BackgroundWriter>> start(std::filesystem::path directory, Clock clock,
                                                           std::size_t capacity = queue_capacity);

    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    // Writes what is still queued, then stops the thread.
    ~BackgroundWriter() override;
    // The same, keeping the writer: lines queued afterwards are dropped. From one thread.
    void stop();

    // Queues the line; a full queue or a stopped writer drops it.
    void write_line(std::string line) override;

private:
    BackgroundWriter(DailyFile file, std::size_t capacity);
    void run();

    LineQueue m_queue;
    DailyFile m_file;
    std::thread m_thread;
};

}  // namespace fickel::logging
