#include "shell/recording.hpp"

#include "platform/platform.hpp"

namespace fickel::shell {

UrlLauncher record_urls_to(std::filesystem::path file) {
    return [file = std::move(file)](const std::string& url, std::function<void(Result<void>)> done) {
        std::string recorded;
        // A missing file starts empty; a failed read goes to done and leaves the file as it was.
        if (std::filesystem::exists(file)) {
            auto old = platform::read_file(file);
            if (!old) return done(fail(old));
            recorded = std::move(*old);
        }
        done(platform::replace_file(file, recorded + url + "\n"));
    };
}

SavePathChooser answer_save_dialog_with(std::optional<std::string> path) {
    return [path = std::move(path)](WindowControl&, const SaveRequest&, SaveAnswer done) { done(path); };
}

}  // namespace fickel::shell
