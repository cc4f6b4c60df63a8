#pragma once

namespace fickel::shell::gtk {

// Sends the log lines of GLib, GTK and WebKit through our log facility, each with its
// log domain as the target. Once per process.
void route_glib_log();

}  // namespace fickel::shell::gtk
