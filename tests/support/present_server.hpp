/*
 * The constructor starts a thread that polls the listener's descriptor with a 20 ms timeout and
 * serves every caller it can accept. The destructor raises `m_stopping` and joins, so the thread
 * stops within about one timeout of destruction. The listener is captured by reference and must
 * outlive the server. `answered()` lets a test count how many whole requests were answered.
 */
#pragma once

// A holder's side of the data folder's socket on a thread of its own: answers every
// whole request until it goes.

#include <poll.h>

#include <atomic>
#include <thread>

#include "platform/present_socket.hpp"

namespace fickel::testing {

class PresentServer {
public:
    explicit PresentServer(platform::PresentListener& listener)
        : m_thread([this, &listener] {
              while (!m_stopping) {
                  pollfd waiting{listener.fd(), POLLIN, 0};
                  if (::poll(&waiting, 1, 20) <= 0) continue;
                  while (auto call = listener.accept_caller()) serve(*call);
              }
          }) {}
    PresentServer(const PresentServer&) = delete;
    PresentServer& operator=(const PresentServer&) = delete;
    ~PresentServer() {
        m_stopping = true;
        m_thread.join();
    }
    int answered() const { return m_answered; }

private:
    void serve(platform::PresentCall& call) {
        using Heard = platform::PresentCall::Heard;
        Heard heard;
        // While the request is only partly read, waits up to 20 ms for more bytes and reads again.
        // Only a whole request is counted and answered.
        while ((heard = call.read_available()) == Heard::Partial) {
            pollfd more{call.fd(), POLLIN, 0};
            ::poll(&more, 1, 20);
        }
        if (heard == Heard::Request) {
            ++m_answered;
            call.answer();
        }
    }

    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_answered{0};
    // Declared after both atomics, so they are initialised before the thread they are read from
    // starts.
    std::thread m_thread;
};

}  // namespace fickel::testing
