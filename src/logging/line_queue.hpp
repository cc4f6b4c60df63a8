#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace fickel::logging {

// The bound on queued lines, which caps the memory a burst of events can take.
inline constexpr std::size_t queue_capacity = 128'000;

// Many producers, one consumer. A producer never waits for room: a line that finds
// the queue full is dropped.
class LineQueue {
public:
    explicit LineQueue(std::size_t capacity = queue_capacity) : m_capacity(capacity) {}

    // False when the queue was full or closed and the line was dropped.
    bool push(std::string line);

    // Waits for at least one line and takes every queued line in order. Empty only
    // once the queue is closed and drained.
    std::deque<std::string> wait_take_all();

    void close();

private:
    const std::size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::string> m_lines;
    bool m_closed = false;
};

}  // namespace fickel::logging
