#include "app/app_context.hpp"

#include <array>

#include "shell/embedded.hpp"

namespace fickel::app {

shell::AppContext build_app_context() {
    static constexpr std::array<std::string_view, 4> granted = {"core:default", "opener:default", "dialog:allow-save",
                                                                "fs:allow-write-text-file"};
    // The grant is fixed text; a set the shell does not know is a build fault and
    // ends the start-up thread with a failure.
    shell::Permissions permissions = shell::resolve_permissions(granted, "main").value();

    const std::span<const shell::Icon> icons = shell::embedded_window_icons();
    return shell::AppContext{
        .identity = {.identifier = "com.fickel.app", .product_name = std::string(product_name), .version = "1.0.0"},
        .package = {.name = "Ficklunden",
                    .description = "Ficklunden",
                    .authors = "you",
                    .version = "1.0.0",
                    .binary_name = "fickel"},
        // The size is the description's own: config.toml's window section is not applied.
        .windows = {{.label = "main",
                     .title = std::string(product_name),
                     .page = "index.html",
                     .inner_width = 1400.0,
                     .inner_height = 800.0}},
        .assets = shell::AssetTable(shell::embedded_files()),
        .permissions = std::move(permissions),
        .default_window_icon = icons.front(),
        .window_icons = {icons.begin(), icons.end()},
        // The page is Swedish: its fields take a decimal comma and show dates as year-month-day.
        .language = "sv-SE",
    };
}

}  // namespace fickel::app
