#pragma once

#include <webkit2/webkit2.h>

#include "shell/assets.hpp"

namespace fickel::shell::gtk {

// Serves the table under the app's scheme; the table must outlive the context.
void serve_assets(WebKitWebContext* context, const AssetTable& assets);

}  // namespace fickel::shell::gtk
