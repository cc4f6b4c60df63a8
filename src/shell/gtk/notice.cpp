/*
 * Shows a modal info dialog with no parent window, centred, carrying the notice's title, text and
 * its one button. It then waits for any answer, destroys the dialog, and fails only when GTK
 * cannot open a display.
 */
#include "shell/notice.hpp"

#include <gtk/gtk.h>

namespace fickel::shell {

Result<void> show_notice(const Notice& notice) {
    if (!gtk_init_check(nullptr, nullptr)) return fail("GTK could not open a display");
    // The "%s" format keeps the notice text from being read as a format string.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_NONE, "%s",
                                               notice.text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), notice.title.c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_dialog_add_button(GTK_DIALOG(dialog), notice.button.c_str(), GTK_RESPONSE_OK);
    // Enter answers as the button does.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return {};
}

}  // namespace fickel::shell
