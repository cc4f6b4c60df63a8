/*
 * Installs a GLib structured-log writer that maps each line's level and domain onto the program's
 * log; non-fatal lines end there.
 */
#include "shell/gtk/glib_log.hpp"

#include <string_view>

#include <glib.h>

#include "logging/logging.hpp"

namespace fickel::shell::gtk {

namespace {

logging::Level level_of(GLogLevelFlags flags) {
    // Checked from most to least severe, so flags carrying several levels take the highest; DEBUG
    // and any level not listed fall to Debug.
    if (flags & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) return logging::Level::Error;
    if (flags & G_LOG_LEVEL_WARNING) return logging::Level::Warn;
    if (flags & (G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO)) return logging::Level::Info;
    return logging::Level::Debug;
}

std::string_view field_text(const GLogField& field) {
    const auto* text = static_cast<const char*>(field.value);
    if (text == nullptr) return {};
    // A negative length marks a NUL-terminated value; otherwise the value is exactly length bytes
    // long.
    return field.length < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(field.length));
}

GLogWriterOutput write_to_log(GLogLevelFlags flags, const GLogField* fields, gsize count, gpointer data) {
    std::string_view domain, message;
    for (gsize i = 0; i < count; ++i) {
        std::string_view key = fields[i].key;
        if (key == "GLIB_DOMAIN") domain = field_text(fields[i]);
        else if (key == "MESSAGE") message = field_text(fields[i]);
    }
    // A line without a GLIB_DOMAIN field is logged under the target glib.
    logging::emit(level_of(flags), domain.empty() ? "glib" : domain, message);
    // A fatal line ends the process before the log writer could save it.
    if (flags & G_LOG_FLAG_FATAL) return g_log_writer_standard_streams(flags, fields, count, data);
    return G_LOG_WRITER_HANDLED;
}

}  // namespace

void route_glib_log() {
    // A function-local static is initialised once, even with concurrent callers, so the writer is
    // set only on the first call.
    static const bool routed = [] {
        g_log_set_writer_func(write_to_log, nullptr, nullptr);
        return true;
    }();
    (void)routed;
}

}  // namespace fickel::shell::gtk
