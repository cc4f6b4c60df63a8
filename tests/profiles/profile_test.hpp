#pragma once

// Tests of code that reaches the data directory. The configuration cell is set once
// per process, under a temporary HOME that gets the default config.toml, so the data
// directory is "~/.fickel" of whatever HOME is set: each test has its own HOME.
// Log events go to the standard error stream without colours, where logged() reads
// them. Both cells stay set for the rest of the process, so these tests want a
// process of their own (as CTest gives each test) apart from tests that expect the
// cells empty.

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/config.hpp"
#include "logging/logging.hpp"
#include "platform/platform.hpp"
#include "support/temp_home.hpp"

namespace fickel::testing {

// While it lives, writes past the size limit fail with EFBIG ("File too large"), as
// they would on a full disk; reading is not affected.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_old_handler);
    }

private:
    rlimit m_old{};
    void (*m_old_handler)(int);
};

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool configured = [] {
            TempHome config_home;
            // Another suite may have filled the cell already; what it holds is checked below.
            (void)config::init_config();
            const char* no_color = std::getenv("NO_COLOR");
            const std::string saved = no_color ? no_color : "";
            ::setenv("NO_COLOR", "1", 1);
            logging::use_stderr_sink();
            if (no_color) ::setenv("NO_COLOR", saved.c_str(), 1);
            else ::unsetenv("NO_COLOR");
            return true;
        }();
        ASSERT_TRUE(configured);
        ASSERT_EQ(config::data_dir().value(), data_dir());
    }

    std::filesystem::path data_dir() const { return m_home.path() / ".fickel"; }
    std::filesystem::path users() const { return data_dir() / "users"; }
    std::filesystem::path profile(const std::string& name) const { return users() / name; }

    void make_profile(const std::string& name) const { std::filesystem::create_directories(profile(name)); }
    void write(const std::filesystem::path& path, const std::string& text) const {
        std::filesystem::create_directories(path.parent_path());
        platform::replace_file(path, text).value();
    }
    std::string read(const std::filesystem::path& path) const { return platform::read_file(path).value(); }

    // The names in a folder.
    std::set<std::string> entries(const std::filesystem::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The log events emitted while the action runs, as "LEVEL target: message".
    static std::vector<std::string> logged(const std::function<void()>& action) {
        ::testing::internal::CaptureStderr();
        action();
        const std::string output = ::testing::internal::GetCapturedStderr();
        static const std::regex line(R"(\S+ +(TRACE|DEBUG|INFO|WARN|ERROR) (.*))");
        std::vector<std::string> events;
        std::smatch match;
        for (std::size_t start = 0, end; start < output.size(); start = end + 1) {
            end = output.find('\n', start);
            if (end == std::string::npos) end = output.size();
            const std::string text = output.substr(start, end - start);
            if (std::regex_match(text, match, line)) events.push_back(match[1].str() + " " + match[2].str());
        }
        return events;
    }

    // Every file write replaces the file, so an unchanged inode means nothing was written.
    static ino_t inode(const std::filesystem::path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_ino;
    }

private:
    TempHome m_home;
};

}  // namespace fickel::testing
