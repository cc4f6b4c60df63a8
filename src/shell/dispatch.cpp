/*
 * Checks each call in a fixed order: origin, then parsing, then, for shell names, permission
 * before lookup, so a denied name is rejected as not allowed even when no plug-in has it.
 */
#include "shell/dispatch.hpp"

namespace fickel::shell {

std::string command_not_found(std::string_view name) { return "Command " + std::string(name) + " not found"; }

bool is_app_origin(std::string_view uri) {
    if (!uri.starts_with(app_origin)) return false;
    std::string_view rest = uri.substr(app_origin.size());
    return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

Dispatcher::Dispatcher(std::span<const Plugin> plugins, CommandHandler handler, const Permissions& permissions)
    : m_handler(std::move(handler)), m_permissions(permissions) {
    for (const Plugin& plugin : plugins) {
        // emplace keeps the first entry, so a later plug-in with the same command name is ignored;
        // the map holds pointers into the plug-ins' command lists.
        for (const PluginCommand& command : plugin.commands) m_commands.emplace(command.name, &command);
    }
}

void Dispatcher::dispatch(Message message, std::string_view page_uri, WindowControl& window,
                          std::shared_ptr<Responder> responder) const {
    if (!is_app_origin(page_uri)) {
        responder->reject("Commands are answered only for the application's own page");
        return;
    }
    auto call = parse_message(std::move(message));
    if (!call) {
        responder->reject(call.error());
        return;
    }
    if (is_shell_command(call->name)) {
        if (!m_permissions.allows(call->name, window.label())) {
            responder->reject(not_allowed(call->name, window.label()));
            return;
        }
        auto command = m_commands.find(call->name);
        if (command == m_commands.end()) {
            responder->reject(command_not_found(call->name));
            return;
        }
        static const Json no_args = Json::object();
        // A byte payload reaches a shell command as an empty object.
        const Json& args = std::holds_alternative<Json>(call->payload) ? std::get<Json>(call->payload) : no_args;
        command->second->run(Invocation{args, window, m_permissions, std::move(responder)});
        return;
    }
    // A missing handler, or one that returns false, means the name is unhandled.
    if (!m_handler || !m_handler(call->name, call->payload, *responder)) {
        responder->reject(command_not_found(call->name));
    }
}

}  // namespace fickel::shell
