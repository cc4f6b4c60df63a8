/*
 * Collects plug-ins in call order and keeps only the latest handler; each setter returns the
 * builder so calls can be chained.
 */
#include "shell/shell.hpp"

namespace fickel::shell {

Builder& Builder::plugin(Plugin plugin) {
    m_plugins.push_back(std::move(plugin));
    return *this;
}

Builder& Builder::invoke_handler(CommandHandler handler) {
    m_handler = std::move(handler);
    return *this;
}

}  // namespace fickel::shell
