#pragma once

// The application description the shell is run with: identity, windows, the embedded
// page, the resolved permissions and the default window icon.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shell/assets.hpp"
#include "shell/permissions.hpp"

namespace fickel::shell {

struct Identity {
    std::string identifier;
    std::string product_name;
    std::string version;
};

struct PackageInfo {
    std::string name;
    std::string description;
    std::string authors;
    std::string version;
    std::string binary_name;
};

struct WindowConfig {
    std::string label;
    std::string title;
    std::string page;  // a key of the embedded files, without the leading slash
    double inner_width = 0;
    double inner_height = 0;
};

struct Icon {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::span<const std::uint8_t> rgba;  // width * height * 4 bytes
};

struct AppContext {
    Identity identity;
    PackageInfo package;
    std::vector<WindowConfig> windows;
    AssetTable assets;
    Permissions permissions;
    Icon default_window_icon;
    // What the window and the task bar show: the icon in every size, smallest first.
    std::vector<Icon> window_icons;
    // The language the web view's own parts follow (number and date fields), whatever the
    // process's locale; empty: the locale's.
    std::string language;
};

}  // namespace fickel::shell
