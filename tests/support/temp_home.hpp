/*
 * The constructor makes a unique folder with `mkdtemp` and points `HOME` and the three XDG
 * variables into it, saving each earlier value first. The destructor restores or unsets each
 * variable, makes the root owner-accessible again and removes the whole tree. Environment
 * variables are process-wide, so tests running in parallel in one process would see each other's
 * values.
 */
#pragma once

// Gives each test its own empty HOME (and XDG folders), restored afterwards.

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fickel::testing {

class TempHome {
public:
    TempHome() {
        // `mkdtemp` overwrites the trailing `XXXXXX` in place, which is why the pattern is kept in
        // a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "fickel-test-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        save_and_set("HOME", m_root.string());
        // Only the variables are set. These folders are not created here.
        save_and_set("XDG_DATA_HOME", (m_root / ".local/share").string());
        save_and_set("XDG_CACHE_HOME", (m_root / ".cache").string());
        save_and_set("XDG_CONFIG_HOME", (m_root / ".config").string());
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    ~TempHome() {
        for (auto& [name, value] : m_saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        // Adds owner permissions on the root so that a test that locked it does not block removal.
        // Errors are ignored, so cleanup never throws.
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(m_root, ignored);
    }

    const std::filesystem::path& path() const { return m_root; }

private:
    void save_and_set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // `nullopt` marks a variable that was unset, which is different from one set to empty, so
        // the destructor knows to unset it rather than set it to empty.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    std::filesystem::path m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}  // namespace fickel::testing
