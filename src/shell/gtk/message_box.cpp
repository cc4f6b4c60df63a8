/*
 * Replaces the page's alert and confirm with the program's own GTK dialog, and also shows boxes
 * that have no window. For a page box, show_box hands the OpenBox to the destroy handler. The
 * response handler only borrows it: it records a confirm's answer and destroys the dialog, which
 * runs on_destroy to free the state and release the page.
 */
#include "shell/gtk/message_box.hpp"

#include <memory>

#include "shell/gtk/owned.hpp"
#include "shell/message_box.hpp"

namespace fickel::shell::gtk {

namespace {

int response_of(MessageBoxAnswer answer) {
    // Every answer other than Ok becomes the Cancel response, which answer_of maps back.
    return answer == MessageBoxAnswer::Ok ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL;
}

// Declared ahead because on_response, above its definition, needs it.
MessageBoxAnswer answer_of(const MessageBox& box, int response);

// A box on the screen and the page's dialog it answers; it lives as long as the box.
struct OpenBox {
    // Holds its own reference to the page's dialog, dropped together with the OpenBox, so the
    // dialog stays valid while the box is up.
    Owned<WebKitScriptDialog, webkit_script_dialog_unref> script_dialog;
    MessageBox box;
};

void on_response(GtkDialog* dialog, int response, gpointer data) {
    const auto* open = static_cast<const OpenBox*>(data);
    const MessageBoxAnswer answer = answer_of(open->box, response);
    // An alert has no answer to record; only a confirm is told whether Ok was chosen.
    if (webkit_script_dialog_get_dialog_type(open->script_dialog.get()) == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
        webkit_script_dialog_confirm_set_confirmed(open->script_dialog.get(), answer == MessageBoxAnswer::Ok);
    }
    // Destroying emits destroy, whose handler frees the OpenBox, so open must not be used after
    // this line.
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

// However the box goes (answered, or with the window), the page waits no longer.
void on_destroy(GtkWidget*, gpointer data) {
    const std::unique_ptr<OpenBox> open(static_cast<OpenBox*>(data));
    webkit_script_dialog_close(open->script_dialog.get());
}

GtkWidget* message_label(const std::string& message) {
    GtkWidget* label = gtk_label_new(message.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
    // Long messages wrap near 60 characters, breaking inside words when needed, and the text can
    // be selected and copied.
    gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
    gtk_label_set_selectable(GTK_LABEL(label), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_widget_set_margin_start(label, 12);
    gtk_widget_set_margin_end(label, 12);
    gtk_widget_set_margin_top(label, 12);
    gtk_widget_set_margin_bottom(label, 12);
    return label;
}

// The box's dialog, not yet shown; its responses are those of response_of.
GtkWidget* new_box_dialog(GtkWindow* parent, const MessageBox& box) {
    GtkWidget* dialog = gtk_dialog_new();
    GtkWindow* window = GTK_WINDOW(dialog);
    gtk_window_set_title(window, box.title.c_str());
    if (parent) {
        gtk_window_set_transient_for(window, parent);
        // With a parent, the box sits above it and goes when the parent is destroyed; without one,
        // it is centred on the screen.
        gtk_window_set_destroy_with_parent(window, TRUE);
    } else {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    }
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_resizable(window, FALSE);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), message_label(box.message));
    for (const MessageBoxButton& button : box.buttons) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), button.label.c_str(), response_of(button.answer));
    }
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), response_of(box.default_answer));
    return dialog;
}

// The answer Enter gives, not the text, has the focus: a selectable label takes it first
// and selects all of itself.
void focus_default_button(GtkWidget* dialog, const MessageBox& box) {
    if (GtkWidget* default_button =
            gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response_of(box.default_answer))) {
        gtk_widget_grab_focus(default_button);
    }
}

MessageBoxAnswer answer_of(const MessageBox& box, int response) {
    if (response == GTK_RESPONSE_OK) return MessageBoxAnswer::Ok;
    if (response == GTK_RESPONSE_CANCEL) return MessageBoxAnswer::Cancel;
    return box.cancel_answer;  // Escape, or closed by the window's frame
}

void show_box(GtkWindow* parent, std::unique_ptr<OpenBox> open) {
    const MessageBox& box = open->box;
    GtkWidget* dialog = new_box_dialog(parent, box);
    // The response handler gets the same pointer as the destroy handler, which takes ownership
    // through release.
    g_signal_connect(dialog, "response", G_CALLBACK(on_response), open.get());
    g_signal_connect(dialog, "destroy", G_CALLBACK(on_destroy), open.release());
    gtk_widget_show_all(dialog);
    focus_default_button(dialog, box);
    gtk_window_present(GTK_WINDOW(dialog));
}

// The window the boxes belong to and the title they carry.
struct BoxOwner {
    GtkWindow* window;
    std::string product_name;
};

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* script_dialog, gpointer data) {
    MessageBoxKind kind;
    switch (webkit_script_dialog_get_dialog_type(script_dialog)) {
        case WEBKIT_SCRIPT_DIALOG_ALERT: kind = MessageBoxKind::Alert; break;
        case WEBKIT_SCRIPT_DIALOG_CONFIRM: kind = MessageBoxKind::Confirm; break;
        // Returning FALSE leaves prompts and the question before leaving a page to WebKit;
        // returning TRUE claims the dialog.
        default: return FALSE;
    }
    const auto* owner = static_cast<const BoxOwner*>(data);
    auto open = std::make_unique<OpenBox>();
    // A reference is taken because the dialog must outlive this handler until the box closes.
    open->script_dialog.reset(webkit_script_dialog_ref(script_dialog));
    open->box = message_box(kind, owner->product_name, webkit_script_dialog_get_message(script_dialog));
    show_box(owner->window, std::move(open));
    return TRUE;
}

}  // namespace

void show_own_message_boxes(ShellWindow& window, std::string product_name) {
    // The BoxOwner lives on the heap and is deleted by the destroy notifier when the handler is
    // disconnected.
    g_signal_connect_data(
        window.view(), "script-dialog", G_CALLBACK(on_script_dialog),
        new BoxOwner{window.window(), std::move(product_name)},
        +[](gpointer data, GClosure*) { delete static_cast<BoxOwner*>(data); }, GConnectFlags{});
}

}  // namespace fickel::shell::gtk

namespace fickel::shell {

Result<MessageBoxAnswer> show_message_box(const MessageBox& box) {
    // Runs without any window, so GTK is initialised here, and failing to open a display becomes
    // the returned failure.
    if (!gtk_init_check(nullptr, nullptr)) return fail("GTK could not open a display");
    GtkWidget* dialog = gtk::new_box_dialog(nullptr, box);
    gtk_widget_show_all(dialog);
    gtk::focus_default_button(dialog, box);
    // gtk_dialog_run blocks in a nested main loop until any response arrives, including a close
    // through the window's frame.
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return gtk::answer_of(box, response);
}

}  // namespace fickel::shell
