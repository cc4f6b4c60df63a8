#pragma once

// Routes one call of the page: only the app's own page is answered; shell commands
// pass the permission check and go to their plug-in; every other name goes to the
// command handler, and a name nobody has is rejected.

#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>

#include "shell/context.hpp"
#include "shell/message.hpp"
#include "shell/plugin.hpp"

namespace fickel::shell {

inline constexpr std::string_view app_scheme = "app";
inline constexpr std::string_view app_origin = "app://localhost";

// True when the address belongs to the app's origin. Calls are answered only for such
// a top frame, and no frame navigates anywhere else (data:, srcdoc, other sites), so
// no other content ever runs beside the bridge.
bool is_app_origin(std::string_view uri);

class Dispatcher {
public:
    Dispatcher(std::span<const Plugin> plugins, CommandHandler handler, const Permissions& permissions);

    // page_uri: the address of the top frame the call came from.
    void dispatch(Message message, std::string_view page_uri, WindowControl& window,
                  std::shared_ptr<Responder> responder) const;

private:
    std::unordered_map<std::string, const PluginCommand*> m_commands;
    CommandHandler m_handler;
    const Permissions& m_permissions;
};

}  // namespace fickel::shell
