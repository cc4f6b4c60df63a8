/*
 * Starts the GTK backend and runs it to the end. It builds one WebKit context with per-application
 * data and cache folders and the asset scheme, then creates a ShellWindow for each configured
 * window, all sharing one dispatcher. It runs the GTK main loop until the last window is
 * destroyed. A Session shared by the signal callbacks counts the open windows and holds them for
 * automation and for present requests.
 */
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <webkit2/webkit2.h>

#include "shell/core_commands.hpp"
#include "shell/gtk/glib_log.hpp"
#include "shell/gtk/message_box.hpp"
#include "shell/gtk/owned.hpp"
#include "shell/gtk/present_requests.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/gtk/window.hpp"
#include "shell/shell.hpp"

namespace fickel::shell {

namespace {

// Handed by address to signal handlers and to the present callback, so it must stay in place until
// gtk_main returns.
struct Session {
    const AppContext& context;
    std::vector<std::unique_ptr<gtk::ShellWindow>> windows;
    int open_windows = 0;
};

// Joins base and identifier with the platform separator; base "/a" and identifier "b" give "/a/b",
// and the GLib string is freed once copied.
std::string user_folder(const char* base, const std::string& identifier) {
    const gtk::Owned<char, g_free> folder(g_build_filename(base, identifier.c_str(), nullptr));
    return folder.get();
}

gtk::Owned<WebKitWebContext> web_context(const AppContext& context) {
    // With its own data folders local storage lasts from one start to the next.
    const std::string data = user_folder(g_get_user_data_dir(), context.identity.identifier);
    const std::string cache = user_folder(g_get_user_cache_dir(), context.identity.identifier);
    const gtk::Owned<WebKitWebsiteDataManager> manager(webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
    gtk::Owned<WebKitWebContext> web(webkit_web_context_new_with_website_data_manager(manager.get()));
    // An empty language leaves WebKit's own choice; the array ends with nullptr as the call
    // requires.
    if (!context.language.empty()) {
        const char* languages[] = {context.language.c_str(), nullptr};
        webkit_web_context_set_preferred_languages(web.get(), languages);
    }
    return web;
}

// Every window without an icon of its own (the main window, the program's dialogs) gets
// these; the system picks the size it shows.
void set_default_icons(std::span<const Icon> icons) {
    std::vector<gtk::Owned<GdkPixbuf>> pixbufs;
    GList* list = nullptr;
    for (const Icon& icon : icons) {
        // The buffer must hold exactly width × height × 4 bytes: a 16×16 icon needs 1024. Any
        // other size, or an empty buffer, is skipped.
        if (icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4 || icon.rgba.empty()) continue;
        pixbufs.emplace_back(gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                                      static_cast<int>(icon.width), static_cast<int>(icon.height),
                                                      static_cast<int>(icon.width * 4), nullptr, nullptr));
        list = g_list_append(list, pixbufs.back().get());
    }
    // GTK keeps its own references to the icons, so the list and, at return, the local pixbufs can
    // be released.
    gtk_window_set_default_icon_list(list);
    g_list_free(list);
}

// WebDriver gets the first window's existing view, brought forward, instead of a new one; with no
// windows it gets nullptr.
WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
    auto* session = static_cast<Session*>(data);
    if (session->windows.empty()) return nullptr;
    gtk_window_present(session->windows.front()->window());
    return session->windows.front()->view();
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* automation, gpointer data) {
    auto* session = static_cast<Session*>(data);
    const gtk::Owned<WebKitApplicationInfo, webkit_application_info_unref> info(webkit_application_info_new());
    webkit_application_info_set_name(info.get(), session->context.package.binary_name.c_str());
    unsigned major = 0, minor = 0, micro = 0;
    // Missing parts stay zero: "2.5" gives 2.5.0, and "1.2.3-rc" stops at 1.2.3.
    std::sscanf(session->context.identity.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
    webkit_application_info_set_version(info.get(), static_cast<guint64>(major), static_cast<guint64>(minor),
                                        static_cast<guint64>(micro));
    webkit_automation_session_set_application_info(automation, info.get());
    g_signal_connect(automation, "create-web-view", G_CALLBACK(on_create_web_view), session);
}

// When the count reaches zero on the last window's destroy, the main loop ends and run goes on to
// teardown.
void on_window_destroyed(GtkWidget*, gpointer data) {
    if (--static_cast<Session*>(data)->open_windows == 0) gtk_main_quit();
}

}  // namespace

Result<void> run(const Builder& builder, const AppContext& context, Automation automation,
                 platform::PresentListener* present_requests) {
    if (context.windows.empty()) return fail("The application description has no window");
    gtk::route_glib_log();
    if (!gtk_init_check(nullptr, nullptr)) return fail("GTK could not open a display");

    std::vector<Plugin> plugins = builder.plugins();
    // The core commands join the builder's plugins, and the same list feeds both the dispatcher
    // and each window's scripts.
    plugins.push_back(core_commands(context.identity));
    const Dispatcher dispatcher(plugins, builder.handler(), context.permissions);

    const gtk::Owned<WebKitWebContext> web = web_context(context);
    gtk::serve_assets(web.get(), context.assets);
    set_default_icons(context.window_icons);

    Session session{context, {}, 0};
    if (automation == Automation::Allowed) {
        webkit_web_context_set_automation_allowed(web.get(), TRUE);
        g_signal_connect(web.get(), "automation-started", G_CALLBACK(on_automation_started), &session);
    }
    for (const WindowConfig& config : context.windows) {
        auto window = std::make_unique<gtk::ShellWindow>(config, web.get(), plugins, dispatcher, automation);
        // WebDriver's alert commands answer only the engine's own box.
        if (automation == Automation::Off) gtk::show_own_message_boxes(*window, context.identity.product_name);
        // Counted as each window is connected, so on_window_destroyed quits only once every window
        // made here is gone.
        g_signal_connect(window->window(), "destroy", G_CALLBACK(on_window_destroyed), &session);
        ++session.open_windows;
        window->open(config.page);
        session.windows.push_back(std::move(window));
    }

    std::optional<gtk::PresentRequests> presenting;
    if (present_requests != nullptr) {
        presenting.emplace(*present_requests, [&session] {
            // Brings forward the first window made, and only while some window is still open.
            if (session.open_windows > 0) gtk::bring_to_front(session.windows.front()->window());
        });
    }

    // Blocks until on_window_destroyed calls gtk_main_quit. After it returns, the present watches
    // are removed before the windows are freed.
    gtk_main();
    presenting.reset();
    session.windows.clear();
    return {};
}

}  // namespace fickel::shell
