/*
 * Answers present requests from a listening socket on the GLib main loop. The listener's fd is
 * watched, and every caller it yields is read at once. A caller whose request is still incomplete
 * is kept in a Caller that holds its own fd watch and a timeout. Whichever of those two fires
 * first removes the other and drops the Caller, and the destructor removes every source still
 * registered.
 */
#include "shell/gtk/present_requests.hpp"

#include <gdk/gdkx.h>
#include <glib-unix.h>

namespace fickel::shell::gtk {

namespace {

// A second start waits a second for its answer; a caller still silent after this has
// nothing more to say.
constexpr guint caller_patience_ms = 2000;

}  // namespace

void bring_to_front(GtkWindow* window) {
    // Without a time of the display's own, window managers take the request for an
    // intrusion and only mark the window.
    guint32 time = GDK_CURRENT_TIME;
    GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window));
    // A server time exists only for an X11 window that is already realized; otherwise the
    // current-time placeholder is sent.
    if (shown != nullptr && GDK_IS_X11_WINDOW(shown)) time = gdk_x11_get_server_time(shown);
    gtk_window_present_with_time(window, time);
}

// The owner pointer lets the static GLib callbacks, which get only the Caller, reach done_with and
// drop.
struct PresentRequests::Caller {
    PresentRequests* owner;
    platform::PresentCall call;
    guint watch = 0;
    guint timeout = 0;
};

PresentRequests::PresentRequests(platform::PresentListener& listener, std::function<void()> present)
    : m_listener(listener), m_present(std::move(present)) {
    m_watch = g_unix_fd_add(listener.fd(), G_IO_IN, on_listener_ready, this);
}

PresentRequests::~PresentRequests() {
    g_source_remove(m_watch);
    for (const auto& caller : m_callers) {
        g_source_remove(caller->watch);
        g_source_remove(caller->timeout);
    }
}

gboolean PresentRequests::on_listener_ready(gint, GIOCondition, gpointer data) {
    auto* self = static_cast<PresentRequests*>(data);
    while (auto call = self->m_listener.accept_caller()) self->take(std::move(*call));
    return G_SOURCE_CONTINUE;
}

bool PresentRequests::done_with(platform::PresentCall& call) {
    // A complete request presents and answers, and any other whole message ends the call without
    // an answer; only a partial read keeps the caller open.
    switch (call.read_available()) {
        case platform::PresentCall::Heard::Request:
            m_present();
            call.answer();
            return true;
        case platform::PresentCall::Heard::Other: return true;
        case platform::PresentCall::Heard::Partial: return false;
    }
    return true;
}

void PresentRequests::take(platform::PresentCall call) {
    if (done_with(call)) return;
    auto& caller = m_callers.emplace_back(std::make_unique<Caller>(Caller{this, std::move(call)}));
    caller->watch = g_unix_fd_add(caller->call.fd(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                  on_caller_ready, caller.get());
    caller->timeout = g_timeout_add(caller_patience_ms, on_caller_late, caller.get());
}

gboolean PresentRequests::on_caller_ready(gint, GIOCondition, gpointer data) {
    auto* caller = static_cast<Caller*>(data);
    if (!caller->owner->done_with(caller->call)) return G_SOURCE_CONTINUE;
    g_source_remove(caller->timeout);
    caller->owner->drop(caller);
    return G_SOURCE_REMOVE;
}

gboolean PresentRequests::on_caller_late(gpointer data) {
    auto* caller = static_cast<Caller*>(data);
    g_source_remove(caller->watch);
    caller->owner->drop(caller);
    return G_SOURCE_REMOVE;
}

void PresentRequests::drop(Caller* caller) {
    m_callers.remove_if([caller](const std::unique_ptr<Caller>& held) { return held.get() == caller; });
}

}  // namespace fickel::shell::gtk
