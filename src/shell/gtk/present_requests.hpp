#pragma once

#include <functional>
#include <list>
#include <memory>

#include <gtk/gtk.h>

#include "platform/present_socket.hpp"

namespace fickel::shell::gtk {

// Brings the window to the front, also past a window manager that keeps the focus where
// the user last worked.
void bring_to_front(GtkWindow* window);

// Serves the data folder's socket on the main loop: for each caller that sends the
// request, `present` runs and the caller gets its answer. A caller that has not sent
// the whole request within a short while is dropped. The watches end with this object.
class PresentRequests {
public:
    PresentRequests(platform::PresentListener& listener, std::function<void()> present);
    PresentRequests(const PresentRequests&) = delete;
    PresentRequests& operator=(const PresentRequests&) = delete;
    ~PresentRequests();

private:
    struct Caller;
    static gboolean on_listener_ready(gint fd, GIOCondition condition, gpointer data);
    static gboolean on_caller_ready(gint fd, GIOCondition condition, gpointer data);
    static gboolean on_caller_late(gpointer data);
    // Reads what the caller sent and answers a whole request; false while more may come.
    bool done_with(platform::PresentCall& call);
    void take(platform::PresentCall call);
    void drop(Caller* caller);

    platform::PresentListener& m_listener;
    std::function<void()> m_present;
    guint m_watch = 0;
    std::list<std::unique_ptr<Caller>> m_callers;
};

}  // namespace fickel::shell::gtk
