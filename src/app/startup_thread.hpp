#pragma once

// The start-up thread: builds the application description on a thread with an
// 8 MiB stack and hands it to the waiting caller.

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

#include "shell/context.hpp"

namespace fickel::app {

inline constexpr std::size_t startup_stack_size = 8 * 1024 * 1024;

struct ThreadNotCreated {
    std::string os_error;  // "<message> (os error N)"
};
struct DescriptionFailed {
    std::string reason;
};
using StartupOutcome = std::variant<shell::AppContext, ThreadNotCreated, DescriptionFailed>;

// Runs build on a new thread with the given stack and joins it at once.
StartupOutcome build_on_startup_thread(std::function<shell::AppContext()> build,
                                       std::size_t stack_size = startup_stack_size);

// The start-up thread's body: the description.
shell::AppContext context_thread_main();

}  // namespace fickel::app
