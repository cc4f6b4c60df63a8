#pragma once

// The system's random source, for salts and nonces.

#include <cstddef>
#include <string>

#include "result.hpp"

namespace fickel::crypto {

Result<std::string> random_bytes(std::size_t count);

}  // namespace fickel::crypto
