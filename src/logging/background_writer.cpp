/*
 * Writes log lines on a thread of its own: write_line only pushes into a bounded LineQueue, while
 * run takes all queued lines at once, writes them to the DailyFile and flushes after each batch.
 * The loop ends at the first empty batch, and stop closes the queue and joins the thread.
 */
#include "logging/background_writer.hpp"

namespace fickel::logging {

Result<std::unique_ptr<BackgroundWriter>> BackgroundWriter::start(std::filesystem::path directory, Clock clock,
                                                                  std::size_t capacity) {
    auto file = DailyFile::open(std::move(directory), std::move(clock));
    if (!file) return fail(file);
    return std::unique_ptr<BackgroundWriter>(new BackgroundWriter(std::move(*file), capacity));
}

// Members start in declaration order, so the thread runs only once the queue and file it uses
// exist.
BackgroundWriter::BackgroundWriter(DailyFile file, std::size_t capacity)
    : m_queue(capacity), m_file(std::move(file)), m_thread([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() { stop(); }

void BackgroundWriter::stop() {
    m_queue.close();
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundWriter::write_line(std::string line) { m_queue.push(std::move(line)); }

void BackgroundWriter::run() {
    for (auto batch = m_queue.wait_take_all(); !batch.empty(); batch = m_queue.wait_take_all()) {
        for (const std::string& line : batch) m_file.write(line);
        m_file.flush();
    }
}

}  // namespace fickel::logging
