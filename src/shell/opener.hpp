#pragma once

// The link opener: open_url hands an address inside the opener's URL scope to the
// system's default handler; with click catching on, a script sends links meant for
// a new window (or Ctrl/Shift-clicked) with an http, https, mailto or tel address there.

#include <functional>
#include <string>

#include "shell/plugin.hpp"

namespace fickel::shell {

// Starts the handler for the address; done gets the outcome.
using UrlLauncher = std::function<void(const std::string& url, std::function<void(Result<void>)> done)>;

enum class ClickCatching { Off, On };

Plugin opener(UrlLauncher launch, ClickCatching click_catching);

// The injected click listener.
extern const std::string_view click_catching_script;

}  // namespace fickel::shell
