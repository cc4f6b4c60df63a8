#include "shell/message_box.hpp"

#include <gtk/gtk.h>

namespace fickel::shell {

Result<void> show_message_box(const MessageBox& box) {
    if (!gtk_init_check(nullptr, nullptr)) return fail("GTK could not open a display");
    GtkWidget* dialog =
        gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_NONE, "%s", box.text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), box.title.c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    for (std::size_t index = 0; index < box.buttons.size(); ++index) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), box.buttons[index].c_str(), static_cast<gint>(index));
    }
    // Enter answers with the last button, as a box's OK stands last.
    if (!box.buttons.empty())
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), static_cast<gint>(box.buttons.size() - 1));
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return {};
}

}  // namespace fickel::shell
