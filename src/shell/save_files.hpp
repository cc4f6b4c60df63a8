#pragma once

// The save-file dialog and the text-file writing of the page's exports. Writing
// accepts only a path that the dialog answered in this process.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/plugin.hpp"

namespace fickel::shell {

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;  // without the dot
};

struct SaveRequest {
    std::string default_path;  // may be only a file name
    std::vector<FileFilter> filters;
};

// The chosen full path, or nothing when the user cancelled.
using SaveAnswer = std::function<void(Result<std::optional<std::string>>)>;
using SavePathChooser = std::function<void(WindowControl& window, const SaveRequest& request, SaveAnswer done)>;

// The paths the dialog has answered.
class ChosenPaths {
public:
    void add(std::string path) { m_paths.insert(std::move(path)); }
    bool contains(const std::string& path) const { return m_paths.contains(path); }

private:
    std::set<std::string> m_paths;
};

Result<SaveRequest> parse_save_request(const Json& args);

Plugin save_dialog(SavePathChooser choose, std::shared_ptr<ChosenPaths> chosen);
Plugin text_file_writing(std::shared_ptr<const ChosenPaths> chosen);

}  // namespace fickel::shell
