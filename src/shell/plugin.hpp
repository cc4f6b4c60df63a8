#pragma once

// What a plug-in brings to the shell: scripts injected into the window's page and
// shell commands. Shell commands answer through a shared responder so that they can
// answer later (after a dialog, say); they run on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "result.hpp"
#include "shell/call.hpp"
#include "shell/permissions.hpp"

namespace fickel::shell {

struct Size {
    double width = 0;
    double height = 0;
};

// The window a call came from.
class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual std::string label() const = 0;
    virtual std::string title() const = 0;
    virtual Size inner_size() const = 0;
};

struct Invocation {
    const Json& args;
    WindowControl& window;
    const Permissions& permissions;
    std::shared_ptr<Responder> responder;
};

struct PluginCommand {
    std::string name;  // begins with shell_command_prefix
    std::function<void(Invocation)> run;
};

struct Plugin {
    std::string name;
    std::vector<std::string> scripts;  // run at document start in the top frame
    std::vector<PluginCommand> commands;
};

// The handler of every call that is not a shell command; the command table's shape.
using CommandHandler = std::function<bool(std::string_view name, const Payload& payload, Responder& responder)>;

// A text argument of a shell command.
Result<std::string> text_argument(const Json& args, std::string_view command, std::string_view key);

}  // namespace fickel::shell
