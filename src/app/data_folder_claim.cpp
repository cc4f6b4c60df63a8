/*
 * Claims the data folder for a single running instance. claim_data_folder creates the folder, then
 * loops trying to lock it. Winning the lock yields FolderHeld with the lock and a present
 * listener. Otherwise it asks the holder to present itself, returning HolderPresented, or
 * HolderSilent once patience runs out. already_open_box builds the Swedish alert that says the
 * program is already open.
 */
#include "app/data_folder_claim.hpp"

#include <thread>

#include "app/app_context.hpp"
#include "platform/platform.hpp"

namespace fickel::app {

namespace {

// Between two tries while the holder has no socket yet, or no more.
constexpr std::chrono::milliseconds retry_pause{50};

// The path is prefixed to the error text, giving "path: error".
std::string named(const std::filesystem::path& path, const std::string& error) { return path.string() + ": " + error; }

Result<platform::PresentListener> listen_in(const std::filesystem::path& folder) {
    auto listener = platform::listen_for_present(folder);
    if (!listener) return fail(named(folder / platform::present_socket_name, listener.error()));
    return listener;
}

}  // namespace

Result<FolderClaim> claim_data_folder(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
    if (auto created = platform::create_folder(folder); !created) return fail(named(folder, created.error()));
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        auto lock = platform::try_lock_folder(folder);
        if (!lock) return fail(named(folder / platform::lock_file_name, lock.error()));
        // A listener failure is kept inside FolderHeld, so the claim still succeeds while holding
        // the lock.
        if (*lock) return FolderHeld{std::move(**lock), listen_in(folder)};
        if (platform::ask_to_present(folder, deadline) == platform::PresentAnswer::Presented) return HolderPresented{};
        // The loop gives up when one more pause would reach the deadline, rather than sleeping
        // past it.
        if (std::chrono::steady_clock::now() + retry_pause >= deadline) return HolderSilent{};
        std::this_thread::sleep_for(retry_pause);
    }
}

shell::MessageBox already_open_box() {
    return shell::message_box(shell::MessageBoxKind::Alert, product_name,
                              "Ficklunden är redan öppet i ett annat fönster.");
}

}  // namespace fickel::app
