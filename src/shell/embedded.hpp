#pragma once

// What the build embeds into the program (generated from dist/ and icons/ by tools/embed_assets).

#include <cstdint>
#include <span>
#include <string_view>

#include "shell/assets.hpp"
#include "shell/context.hpp"

namespace fickel::shell {

std::span<const EmbeddedFile> embedded_files();

// The SHA-256 of the page's script in content-security-policy source form.
std::string_view embedded_script_hash();

// The window icon in each size of icons/, smallest (16 × 16) first, as RGBA pixels.
std::span<const Icon> embedded_window_icons();

}  // namespace fickel::shell
