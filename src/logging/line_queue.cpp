/*
 * Passes lines from many threads to one consumer under one mutex, which guards both the deque and
 * the closed flag. m_ready wakes the consumer.
 */
#include "logging/line_queue.hpp"

namespace fickel::logging {

bool LineQueue::push(std::string line) {
    {
        std::lock_guard lock(m_mutex);
        if (m_closed || m_lines.size() >= m_capacity) return false;
        m_lines.push_back(std::move(line));
    }
    // The notify happens after the lock is released, so the woken consumer does not block on the
    // mutex straight away.
    m_ready.notify_one();
    return true;
}

std::deque<std::string> LineQueue::wait_take_all() {
    std::unique_lock lock(m_mutex);
    m_ready.wait(lock, [this] { return !m_lines.empty() || m_closed; });
    std::deque<std::string> taken;
    // Swapping takes the whole batch with one lock. After close, the remaining lines still come
    // out first.
    taken.swap(m_lines);
    return taken;
}

void LineQueue::close() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_ready.notify_all();
}

}  // namespace fickel::logging
