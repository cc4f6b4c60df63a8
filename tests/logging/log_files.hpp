#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "platform/platform.hpp"

namespace fickel::testing {

// Every file of a log directory by name, with its content.
inline std::map<std::string, std::string> log_files(const std::filesystem::path& directory) {
    std::map<std::string, std::string> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ignored)) {
        files[entry.path().filename().string()] = platform::read_file(entry.path()).value_or("<unreadable>");
    }
    return files;
}

// The background writer works on its own time: waits until what it wrote shows.
inline bool wait_until(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace fickel::testing
