#pragma once

// The web-view shell: a builder that takes plug-ins and one command handler, and
// run, which opens the description's windows with the embedded page and runs the
// event loop on the calling thread until the last window closes.

#include <vector>

#include "platform/present_socket.hpp"
#include "shell/context.hpp"
#include "shell/plugin.hpp"

namespace fickel::shell {

class Builder {
public:
    Builder& plugin(Plugin plugin);
    // Takes the place of the default handler, which handles no command.
    Builder& invoke_handler(CommandHandler handler);

    const std::vector<Plugin>& plugins() const { return m_plugins; }
    const CommandHandler& handler() const { return m_handler; }

private:
    std::vector<Plugin> m_plugins;
    CommandHandler m_handler;
};

// Automation lets a WebDriver session drive the window (the test executable only).
enum class Automation { Off, Allowed };

// Fails when the shell cannot start, for example when no display can be opened. Each
// caller of present_requests (when given) brings the first window to the front.
Result<void> run(const Builder& builder, const AppContext& context, Automation automation = Automation::Off,
                 platform::PresentListener* present_requests = nullptr);

}  // namespace fickel::shell
