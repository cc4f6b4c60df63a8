#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace fickel {

// A process-wide cell that is set at most once and read from any thread. The value
// is never destroyed, so readers stay valid even while the process exits.
template <class T>
class SetOnce {
public:
    // False when the cell already holds a value; the given one is dropped.
    bool set(T value) {
        auto fresh = std::make_unique<T>(std::move(value));
        T* expected = nullptr;
        if (!m_value.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel)) return false;
        fresh.release();
        return true;
    }

    // The stored value, or null while the cell is empty.
    const T* get() const { return m_value.load(std::memory_order_acquire); }

private:
    std::atomic<T*> m_value{nullptr};
};

}  // namespace fickel
