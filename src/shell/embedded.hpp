#pragma once

// What the build embeds into the program (generated from dist/ and icons/ by tools/embed_assets).

#include <cstdint>
#include <span>
#include <string_view>

#include "shell/assets.hpp"

namespace fickel::shell {

std::span<const EmbeddedFile> embedded_files();

// The SHA-256 of the page's script in content-security-policy source form.
std::string_view embedded_script_hash();

// icons/16x16.png as 16 × 16 RGBA pixels.
std::span<const std::uint8_t> embedded_window_icon();

}  // namespace fickel::shell
