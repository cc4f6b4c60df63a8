/*
 * Backs the system URL opener and the save dialog with GIO and GTK. Both start asynchronously and
 * return at once; their completion callback is moved to the heap and freed by the GLib callback
 * that finally calls it. A launch answers with success or the error text, and the dialog with the
 * chosen path or nothing.
 */
#include "shell/desktop.hpp"

#include <filesystem>
#include <memory>

#include <gtk/gtk.h>

#include "shell/gtk/owned.hpp"
#include "shell/gtk/window.hpp"

namespace fickel::shell {

namespace {

std::string take_message(GError* error) {
    // A null error gives a fixed text; the error is freed either way, so callers hand theirs over
    // and never touch it again.
    std::string text = error ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

using LaunchDone = std::function<void(Result<void>)>;

void on_launched(GObject*, GAsyncResult* result, gpointer data) {
    // Takes back the callback allocated in system_url_launcher and frees it after this single
    // call.
    std::unique_ptr<LaunchDone> done(static_cast<LaunchDone*>(data));
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri_finish(result, &error)) {
        (*done)({});
    } else {
        (*done)(fail("Failed to open the address: " + take_message(error)));
    }
}

// The dialog's reference is taken over here: it goes once it has answered.
void on_save_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    std::unique_ptr<SaveAnswer> done(static_cast<SaveAnswer*>(data));
    const gtk::Owned<GtkNativeDialog> owned(dialog);
    std::optional<std::string> path;
    if (response == GTK_RESPONSE_ACCEPT) {
        // An accepted choice without a local filename still answers with no path; the returned
        // string is freed with g_free when chosen goes out of scope.
        if (const gtk::Owned<char, g_free> chosen(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))); chosen) {
            path = chosen.get();
        }
    }
    (*done)(std::move(path));
}

}  // namespace

UrlLauncher system_url_launcher() {
    return [](const std::string& url, LaunchDone done) {
        g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, on_launched,
                                                new LaunchDone(std::move(done)));
    };
}

SavePathChooser system_save_dialog() {
    return [](WindowControl& window, const SaveRequest& request, SaveAnswer done) {
        GtkFileChooserNative* dialog = gtk_file_chooser_native_new(nullptr, gtk::native_window(window),
                                                                   GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        const std::filesystem::path default_path(request.default_path);
        if (default_path.has_parent_path())
            gtk_file_chooser_set_current_folder(chooser, default_path.parent_path().c_str());
        if (default_path.has_filename()) gtk_file_chooser_set_current_name(chooser, default_path.filename().c_str());
        for (const FileFilter& filter : request.filters) {
            GtkFileFilter* file_filter = gtk_file_filter_new();
            gtk_file_filter_set_name(file_filter, filter.name.c_str());
            for (const std::string& extension : filter.extensions) {
                // The extension md becomes the pattern *.md.
                gtk_file_filter_add_pattern(file_filter, ("*." + extension).c_str());
            }
            gtk_file_chooser_add_filter(chooser, file_filter);
        }
        gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
        // Connected before the dialog is shown, so no response is missed; on_save_response frees
        // this callback and the dialog's reference.
        g_signal_connect(dialog, "response", G_CALLBACK(on_save_response), new SaveAnswer(std::move(done)));
        gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
    };
}

}  // namespace fickel::shell
