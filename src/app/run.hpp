#pragma once

namespace fickel::app {

// Start-up: configuration, logging, the shell; returns when the event loop ends.
void run();

}  // namespace fickel::app
