#pragma once

#include <webkit2/webkit2.h>

#include "shell/dispatch.hpp"
#include "shell/gtk/owned.hpp"
#include "shell/shell.hpp"

namespace fickel::shell::gtk {

// One window with its web view, its bridge and its navigation rules.
class ShellWindow final : public WindowControl {
public:
    ShellWindow(const WindowConfig& config, WebKitWebContext* context, std::span<const Plugin> plugins,
                const Dispatcher& dispatcher, Automation automation);
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;
    ~ShellWindow() override;

    std::string label() const override { return m_label; }
    std::string title() const override;
    Size inner_size() const override;

    GtkWindow* window() const { return m_window.get(); }
    WebKitWebView* view() const { return m_view; }
    const Dispatcher& dispatcher() const { return m_dispatcher; }

    // Shows the window and loads its page.
    void open(const std::string& page);

private:
    std::string m_label;
    const Dispatcher& m_dispatcher;
    Owned<GtkWindow> m_window;
    WebKitWebView* m_view = nullptr;
    bool m_destroyed = false;
};

// The GTK window of a window the shell made, for dialogs; nullptr for any other.
GtkWindow* native_window(WindowControl& window);

}  // namespace fickel::shell::gtk
