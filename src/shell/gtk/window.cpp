#include "shell/gtk/window.hpp"

#include <cmath>

#include "shell/bridge_script.hpp"
#include "shell/gtk/owned.hpp"
#include "shell/window_placement.hpp"
#include "text/text.hpp"

namespace fickel::shell::gtk {

namespace {

// A C string is the quicker way into a JavaScript string, but it ends at a NUL.
JSCValue* string_value(JSCContext* context, const std::string& text) {
    if (text.find('\0') == std::string::npos) return jsc_value_new_string(context, text.c_str());
    const Owned<GBytes, g_bytes_unref> bytes(g_bytes_new_static(text.data(), text.size()));
    return jsc_value_new_string_from_bytes(context, bytes.get());
}

// A text answer goes back as it is, as { text }; any other answer as JSON text, where
// invalid UTF-8 in a text is replaced instead of failing the whole answer.
JSCValue* answer_value(JSCContext* context, const Json& answer) {
    if (answer.is_string() && text::is_valid_utf8(answer.get_ref<const std::string&>())) {
        const Owned<JSCValue> text(string_value(context, answer.get_ref<const std::string&>()));
        JSCValue* object = jsc_value_new_object(context, nullptr, nullptr);
        jsc_value_object_set_property(object, "text", text.get());
        return object;
    }
    return string_value(context, answer.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string string_text(JSCValue* value) {
    const Owned<char, g_free> chars(jsc_value_to_string(value));
    return chars.get();
}

// The page posts the call's JSON text, or { call, data } with a text argument beside it
// (one without NUL: the bridge script sends such texts inside the JSON).
Message posted_message(JSCValue* value) {
    if (jsc_value_is_string(value)) return {string_text(value)};
    Message message;
    if (!jsc_value_is_object(value)) return message;
    const Owned<JSCValue> call(jsc_value_object_get_property(value, "call"));
    const Owned<JSCValue> data(jsc_value_object_get_property(value, "data"));
    if (jsc_value_is_string(call.get()) && jsc_value_is_string(data.get())) {
        message = {string_text(call.get()), string_text(data.get())};
    }
    return message;
}

// One answer per call; a call dropped without one is rejected rather than left hanging.
class ReplyResponder final : public Responder {
public:
    ReplyResponder(WebKitScriptMessageReply* reply, JSCContext* context)
        : m_reply(webkit_script_message_reply_ref(reply)), m_context(JSC_CONTEXT(g_object_ref(context))) {}
    ReplyResponder(const ReplyResponder&) = delete;
    ReplyResponder& operator=(const ReplyResponder&) = delete;
    ~ReplyResponder() override {
        if (!m_answered) reject("The command ended without an answer");
    }

    void resolve(const Json& answer) override {
        if (std::exchange(m_answered, true)) return;
        const Owned<JSCValue> value(answer_value(m_context.get(), answer));
        webkit_script_message_reply_return_value(m_reply.get(), value.get());
    }

    using Responder::reject;
    void reject(const std::string& error_text, std::string_view kind) override {
        if (std::exchange(m_answered, true)) return;
        // The reply takes a C string, which a NUL would end: the text goes as JSON, as
        // { kind, text } when it has a kind, and error_text_decoder hands the page's bridge
        // the text itself, or { text, kind }.
        const Json failure = kind.empty() ? Json(error_text) : Json{{"kind", kind}, {"text", error_text}};
        const std::string encoded = failure.dump(-1, ' ', false, Json::error_handler_t::replace);
        webkit_script_message_reply_return_error_message(m_reply.get(), encoded.c_str());
    }

private:
    Owned<WebKitScriptMessageReply, webkit_script_message_reply_unref> m_reply;
    Owned<JSCContext> m_context;
    bool m_answered = false;
};

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
    auto* self = static_cast<ShellWindow*>(data);
    const char* uri = webkit_web_view_get_uri(self->view());
    self->dispatcher().dispatch(posted_message(value), uri ? uri : "", *self,
                                std::make_shared<ReplyResponder>(reply, jsc_value_get_context(value)));
    return TRUE;
}

// The app's own page stays in the view; nothing navigates elsewhere and no window opens.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (uri != nullptr && is_app_origin(uri)) {
        webkit_policy_decision_use(decision);
    } else {
        webkit_policy_decision_ignore(decision);
    }
    return TRUE;
}

// The window's size, kept inside the work area of the main monitor (else the first) and
// centred on it; without a monitor it is the wanted size where the system puts it.
void place_on_monitor(GtkWindow* window, double inner_width, double inner_height) {
    const int width = static_cast<int>(std::lround(inner_width));
    const int height = static_cast<int>(std::lround(inner_height));
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    if (monitor == nullptr && display != nullptr && gdk_display_get_n_monitors(display) > 0) {
        monitor = gdk_display_get_monitor(display, 0);
    }
    if (monitor == nullptr) {
        gtk_window_set_default_size(window, width, height);
        return;
    }
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    const ScreenArea placed = place_window(width, height, {area.x, area.y, area.width, area.height});
    gtk_window_set_default_size(window, placed.width, placed.height);
    gtk_window_move(window, placed.x, placed.y);
}

void on_view_close(WebKitWebView*, gpointer data) { gtk_widget_destroy(GTK_WIDGET(static_cast<GtkWindow*>(data))); }

// Runs before the bridge script, on the channel it uses: turns the JSON error texts of
// ReplyResponder::reject back into the texts, or into { text, kind } for one with a kind.
constexpr std::string_view error_text_decoder = R"js((() => {
  const channel = window.webkit.messageHandlers.fickel;
  const post = channel.postMessage.bind(channel);
  channel.postMessage = (message) => post(message).catch((error) => {
    const text = error instanceof Error ? error.message : String(error);
    let decoded = text;
    try {
      decoded = JSON.parse(text);
    } catch {
      // not one of ours
    }
    if (typeof decoded === 'string') return Promise.reject(decoded);
    const kinded = decoded !== null && typeof decoded === 'object' &&
      typeof decoded.text === 'string' && typeof decoded.kind === 'string';
    return Promise.reject(kinded ? { text: decoded.text, kind: decoded.kind } : text);
  });
})();
)js";

Owned<WebKitUserContentManager> content_manager(std::span<const Plugin> plugins) {
    Owned<WebKitUserContentManager> manager(webkit_user_content_manager_new());
    // Only the top frame of the app's own origin gets the bridge and the plug-in scripts.
    const std::string origin_pattern = std::string(app_origin) + "/*";
    const char* allow[] = {origin_pattern.c_str(), nullptr};
    auto add_script = [&](std::string_view source) {
        const Owned<WebKitUserScript, webkit_user_script_unref> script(
            webkit_user_script_new(std::string(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr));
        webkit_user_content_manager_add_script(manager.get(), script.get());
    };
    add_script(error_text_decoder);
    add_script(bridge_script);
    for (const Plugin& plugin : plugins) {
        for (const std::string& script : plugin.scripts) add_script(script);
    }
    webkit_user_content_manager_register_script_message_handler_with_reply(
        manager.get(), std::string(bridge_channel).c_str(), nullptr);
    return manager;
}

}  // namespace

ShellWindow::ShellWindow(const WindowConfig& config, WebKitWebContext* context, std::span<const Plugin> plugins,
                         const Dispatcher& dispatcher, Automation automation)
    : m_label(config.label), m_dispatcher(dispatcher) {
    const Owned<WebKitUserContentManager> manager = content_manager(plugins);
    const std::string signal = "script-message-with-reply-received::" + std::string(bridge_channel);
    g_signal_connect(manager.get(), signal.c_str(), G_CALLBACK(on_script_message), this);

    const Owned<WebKitSettings> settings(webkit_settings_new());
    // Same rendering here, and about 100 MB less in the web process.
    webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

    m_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                          manager.get(), "settings", settings.get(), "is-controlled-by-automation",
                                          automation == Automation::Allowed, nullptr));

    m_window.reset(GTK_WINDOW(g_object_ref_sink(gtk_window_new(GTK_WINDOW_TOPLEVEL))));
    gtk_window_set_title(m_window.get(), config.title.c_str());
    place_on_monitor(m_window.get(), config.inner_width, config.inner_height);
    gtk_container_add(GTK_CONTAINER(m_window.get()), GTK_WIDGET(m_view));
    g_signal_connect(m_view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
    g_signal_connect(m_view, "close", G_CALLBACK(on_view_close), m_window.get());
    g_signal_connect_swapped(m_window.get(), "destroy",
                             G_CALLBACK(+[](ShellWindow* self) { self->m_destroyed = true; }), this);
}

ShellWindow::~ShellWindow() {
    if (!m_destroyed) gtk_widget_destroy(GTK_WIDGET(m_window.get()));
}

void ShellWindow::open(const std::string& page) {
    gtk_widget_show_all(GTK_WIDGET(m_window.get()));
    gtk_window_present(m_window.get());
    webkit_web_view_load_uri(m_view, (std::string(app_origin) + "/" + page).c_str());
}

std::string ShellWindow::title() const {
    const char* title = gtk_window_get_title(m_window.get());
    return title ? title : "";
}

Size ShellWindow::inner_size() const {
    int width = 0, height = 0;
    gtk_window_get_size(m_window.get(), &width, &height);
    return {static_cast<double>(width), static_cast<double>(height)};
}

GtkWindow* native_window(WindowControl& window) {
    auto* shell_window = dynamic_cast<ShellWindow*>(&window);
    return shell_window ? shell_window->window() : nullptr;
}

}  // namespace fickel::shell::gtk
