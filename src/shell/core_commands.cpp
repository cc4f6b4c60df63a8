/*
 * Builds the core plug-in: the name and version answers are fixed when it is built, while the
 * window's title and size are read from the window at each call.
 */
#include "shell/core_commands.hpp"

#include "shell/command_names.hpp"

namespace fickel::shell {

Plugin core_commands(const Identity& identity) {
    auto answer_text = [](std::string text) {
        // The text is copied into the handler, so later changes to the Identity are not seen.
        return [text = std::move(text)](Invocation call) { call.responder->resolve(text); };
    };
    return Plugin{
        "core",
        {},
        {
            {std::string(names::app_name), answer_text(identity.product_name)},
            {std::string(names::app_version), answer_text(identity.version)},
            {std::string(names::window_title), [](Invocation call) { call.responder->resolve(call.window.title()); }},
            {std::string(names::window_inner_size),
             [](Invocation call) {
                 Size size = call.window.inner_size();
                 call.responder->resolve(Json{{"width", size.width}, {"height", size.height}});
             }},
        },
    };
}

}  // namespace fickel::shell
