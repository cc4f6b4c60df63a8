// The reference pages for bench/startup.mjs, in a plain WebKitGTK window with the program's
// web-view settings, drivable by WebKitWebDriver like the program:
//   bench_bare_page        a one-line page: what the engine costs on its own;
//   FICKEL_BENCH_PAGE=<folder> bench_bare_page
//                          the page built into <folder> (dist/), read from disk under the
//                          program's scheme, with the commands of the landing page answered
//                          as in a fresh home folder: what the page costs without the
//                          program's native side.
// (WebDriver starts the program without arguments, hence the variable.)
// Both answer greet through a script-message reply, as the program's bridge does.
#include <string>
#include <string_view>

#include <webkit2/webkit2.h>

namespace {

constexpr const char* one_line_page = "<!doctype html><p>Hello</p>";

// The program's bridge entry point: a call goes as { name, text } and comes back as JSON text.
constexpr const char* bridge = R"js(
window.__fickel = Object.freeze({
  invoke: (name, args) => window.webkit.messageHandlers.bare
    .postMessage({ name: String(name), text: String(args?.name ?? '') })
    .then((answer) => JSON.parse(answer)),
});
)js";

std::string property(JSCValue* object, const char* name) {
    JSCValue* value = jsc_value_object_get_property(object, name);
    char* text = jsc_value_to_string(value);
    std::string result = text;
    g_free(text);
    g_object_unref(value);
    return result;
}

// What the program answers to these commands in a fresh home folder.
std::string answer_json(JSCContext* context, const std::string& name, const std::string& text) {
    if (name == "list_users") return "[]";
    if (name == "get_ui_config") return R"({"show_transactions":false})";
    JSCValue* greeting = jsc_value_new_string(context, ("Hello, " + text + "!").c_str());
    char* json = jsc_value_to_json(greeting, 0);
    std::string result = json;
    g_free(json);
    g_object_unref(greeting);
    return result;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer) {
    JSCContext* context = jsc_value_get_context(message);
    JSCValue* answer = jsc_value_new_string(
        context, answer_json(context, property(message, "name"), property(message, "text")).c_str());
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    return TRUE;
}

// Serves <folder>/<path>, and index.html for a path that names no file, as the program does.
void on_app_request(WebKitURISchemeRequest* request, gpointer folder) {
    const std::string root = static_cast<const char*>(folder);
    std::string path = webkit_uri_scheme_request_get_path(request);
    gchar* contents = nullptr;
    gsize size = 0;
    if (path.find("..") != std::string::npos ||
        !g_file_get_contents((root + path).c_str(), &contents, &size, nullptr)) {
        path = "/index.html";
        if (!g_file_get_contents((root + path).c_str(), &contents, &size, nullptr)) {
            GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no index.html");
            webkit_uri_scheme_request_finish_error(request, error);
            g_error_free(error);
            return;
        }
    }
    const std::string_view extension = std::string_view(path).substr(path.rfind('.') + 1);
    const char* mime = extension == "js"    ? "text/javascript"
                       : extension == "css" ? "text/css"
                       : extension == "svg" ? "image/svg+xml"
                                            : "text/html";
    GInputStream* stream = g_memory_input_stream_new_from_data(contents, static_cast<gssize>(size), g_free);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    webkit_uri_scheme_response_set_content_type(response, mime);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

WebKitWebView* view_for_session(WebKitAutomationSession*, gpointer view) { return WEBKIT_WEB_VIEW(view); }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "fickel");  // the browserName the harness asks for
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(view_for_session), view);
}

}  // namespace

int main() {
    if (!gtk_init_check(nullptr, nullptr)) return 101;
    const char* folder = g_getenv("FICKEL_BENCH_PAGE");
    if (folder != nullptr && *folder == '\0') folder = nullptr;
    WebKitWebContext* context = webkit_web_context_new();
    webkit_web_context_set_automation_allowed(context, TRUE);
    if (folder != nullptr) {
        webkit_web_context_register_uri_scheme(context, "app", on_app_request, const_cast<char*>(folder), nullptr);
    }

    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    WebKitUserScript* script = webkit_user_script_new(bridge, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, "bare", nullptr);
    g_signal_connect(manager, "script-message-with-reply-received::bare", G_CALLBACK(on_message), nullptr);

    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    auto* view =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", manager,
                                     "settings", settings, "is-controlled-by-automation", TRUE, nullptr));
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), view);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1400, 800);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    if (folder != nullptr) {
        webkit_web_view_load_uri(view, "app://localhost/index.html");
    } else {
        webkit_web_view_load_html(view, one_line_page, nullptr);
    }
    gtk_main();
    return 0;
}
