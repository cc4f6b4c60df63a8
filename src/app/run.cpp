#include "app/run.hpp"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <variant>

#include "app/command_table.hpp"
#include "app/data_folder_claim.hpp"
#include "app/startup_thread.hpp"
#include "config/config.hpp"
#include "logging/logging.hpp"
#include "shell/desktop.hpp"
#include "shell/message_box.hpp"

namespace fickel::app {

namespace {

// The log is written out and its thread ended first: exit's clean-up must not run
// under a thread that is still writing.
[[noreturn]] void end_process(int status) {
    logging::stop_logging();
    std::exit(status);
}

[[noreturn]] void stop(const std::string& message) {
    std::cerr << message << '\n';
    end_process(101);
}

shell::Builder assemble(Desktop desktop) {
    auto chosen = std::make_shared<shell::ChosenPaths>();
    shell::Builder builder;
    builder.plugin(shell::opener(std::move(desktop.open_url), shell::ClickCatching::On))
        .plugin(shell::save_dialog(std::move(desktop.choose_save_path), chosen))
        .plugin(shell::text_file_writing(chosen))
        .invoke_handler(invoke_handler);
    return builder;
}

// Kept until the process ends: the lock outlives the log's last lines.
std::optional<FolderHeld>& held_folder() {
    static std::optional<FolderHeld> held;
    return held;
}

// A start that found the data folder held ends at once with this status.
struct LaterStart {
    int status;
};

// The data folder's socket for later starts (null without one), or a later start. Without
// a data folder (no home folder) nothing can be held, and no profile reached either.
std::variant<platform::PresentListener*, LaterStart> hold_data_folder() {
    auto folder = config::data_dir();
    if (!folder) return nullptr;
    auto claim = claim_data_folder(*folder);
    if (!claim) {
        std::cerr << "Warning: Failed to lock the data directory: " << claim.error()
                  << ". Another start may open it at the same time.\n";
        return nullptr;
    }
    if (std::holds_alternative<HolderPresented>(*claim)) return LaterStart{0};
    if (std::holds_alternative<HolderSilent>(*claim)) {
        const shell::MessageBox box = already_open_box();
        std::cerr << box.message << '\n';
        (void)shell::show_message_box(box);  // without a display the line above is all
        return LaterStart{already_open_status};
    }
    FolderHeld& held = held_folder().emplace(std::get<FolderHeld>(std::move(*claim)));
    if (!held.present_requests) {
        std::cerr << "Warning: Failed to listen for later starts: " << held.present_requests.error()
                  << ". They cannot bring this window to the front.\n";
        return nullptr;
    }
    return &*held.present_requests;
}

}  // namespace

Desktop system_desktop() { return {shell::system_url_launcher(), shell::system_save_dialog()}; }

void run_to_exit(Desktop desktop, shell::Automation automation) {
    int status = 0;
    try {
        status = run_with(std::move(desktop), automation);
    } catch (const std::exception& error) {
        std::cerr << "Unexpected failure: " << error.what() << '\n';
        status = 101;
    } catch (...) {
        std::cerr << "Unexpected failure\n";
        status = 101;
    }
    end_process(status);
}

int run_with(Desktop desktop, shell::Automation automation) {
    // A write past a file-size limit then fails with its error text instead of ending
    // the program; the whole-file writer leaves the old file.
    std::signal(SIGXFSZ, SIG_IGN);
    if (auto configured = config::init_config(); !configured) {
        std::cerr << "Warning: Failed to initialize config: " << configured.error() << ". Using defaults.\n";
    }
    // Before the log: a later start writes nothing into the holder's folder.
    const auto holding = hold_data_folder();
    if (const auto* later = std::get_if<LaterStart>(&holding)) return later->status;
    if (auto logged = logging::init_logging(); !logged) {
        std::cerr << "Warning: Failed to initialize logging: " << logged.error() << ". Logging to stderr only.\n";
        logging::use_stderr_sink();
    }
    const shell::Builder builder = assemble(std::move(desktop));

    StartupOutcome outcome = build_on_startup_thread(context_thread_main);
    if (auto* failed = std::get_if<ThreadNotCreated>(&outcome)) {
        stop("unable to create thread with 8MiB stack: " + failed->os_error);
    }
    if (auto* failed = std::get_if<DescriptionFailed>(&outcome)) {
        stop("The application description failed during its creation: " + failed->reason);
    }
    const auto& context = std::get<shell::AppContext>(outcome);

    if (auto ran = shell::run(builder, context, automation, std::get<platform::PresentListener*>(holding)); !ran) {
        stop("An error occurred while running the application: " + ran.error());
    }
    return 0;
}

}  // namespace fickel::app
