#pragma once

// Changes of a profile's protection that survive a crash whole or not at all, and the
// step every command takes first to settle a change that a crash interrupted.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "result.hpp"

namespace fickel::profiles {

// One document of the profile folder, as stored now and as it is to be stored.
struct DocumentChange {
    std::string_view file_name;
    std::string old_text;
    std::string new_text;
};

// Replaces the documents and then config.json, all or none: a crash at any moment
// leaves the profile wholly before or, once the change is decided, wholly after it
// (as the next settle_profile finds it). A failure puts the replaced documents back;
// when that fails too, the answer says whether the next settle_profile finishes the
// change or drops it.
Result<void> commit_protection_change(const std::filesystem::path& dir, std::span<const DocumentChange> documents,
                                      std::string_view config_text);

// Finishes a decided change or drops an undecided one, and removes the temporary files
// that interrupted writes of the profile's files left. It works on the names in the
// folder only and never follows a link. A missing folder has nothing to settle.
Result<void> settle_profile(const std::filesystem::path& dir);

}  // namespace fickel::profiles
