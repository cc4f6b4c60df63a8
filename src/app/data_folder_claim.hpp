#pragma once

// One program per data folder: the first start holds the folder for as long as it runs;
// a later start asks it to bring its window to the front and ends without reading or
// writing any profile.

#include <chrono>
#include <filesystem>
#include <variant>

#include "platform/folder_lock.hpp"
#include "platform/present_socket.hpp"
#include "result.hpp"
#include "shell/message_box.hpp"

namespace fickel::app {

// How long a later start waits for the holder's answer.
inline constexpr std::chrono::milliseconds holder_patience{1000};

// What the first start keeps until its process ends.
struct FolderHeld {
    platform::FolderLock lock;
    Result<platform::PresentListener> present_requests;  // how later starts reach this one
};
// Another program holds the folder and has brought its window to the front.
struct HolderPresented {};
// Another program holds the folder and did not answer in time.
struct HolderSilent {};
using FolderClaim = std::variant<FolderHeld, HolderPresented, HolderSilent>;

// Creates the folder when it is missing, then holds it, or else asks its holder to show
// its window; a holder that is just starting or ending is asked again until `patience`
// is over, and one that ended meanwhile leaves the folder to this start.
Result<FolderClaim> claim_data_folder(const std::filesystem::path& folder,
                                      std::chrono::milliseconds patience = holder_patience);

// The box of a later start whose holder did not answer.
shell::MessageBox already_open_box();

}  // namespace fickel::app
