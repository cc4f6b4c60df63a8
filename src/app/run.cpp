#include "app/run.hpp"

#include <iostream>

#include "config/config.hpp"
#include "logging/logging.hpp"

namespace fickel::app {

void run() {
    if (auto configured = config::init_config(); !configured) {
        std::cerr << "Warning: Failed to initialize config: " << configured.error() << ". Using defaults.\n";
    }
    if (auto logged = logging::init_logging(); !logged) {
        std::cerr << "Warning: Failed to initialize logging: " << logged.error() << ". Logging to stderr only.\n";
        logging::use_stderr_sink();
    }
    // The window and its event loop come with the shell.
}

}  // namespace fickel::app
