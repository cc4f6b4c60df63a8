// The test executable: the program's start-up and web view with WebDriver automation
// allowed. A test may swap the desktop for recording stand-ins:
//   FICKEL_RECORD_OPENED_URLS=<file>   open_url appends the address to the file
//   FICKEL_SAVE_DIALOG_ANSWER=<path>   the save dialog answers the path (empty: cancels)
#include <cstdlib>

#include "app/run.hpp"
#include "shell/recording.hpp"

namespace {

fickel::app::Desktop desktop_from_environment() {
    fickel::app::Desktop desktop = fickel::app::system_desktop();
    if (const char* file = std::getenv("FICKEL_RECORD_OPENED_URLS"); file != nullptr && *file != '\0') {
        desktop.open_url = fickel::shell::record_urls_to(file);
    }
    if (const char* path = std::getenv("FICKEL_SAVE_DIALOG_ANSWER"); path != nullptr) {
        desktop.choose_save_path =
            fickel::shell::answer_save_dialog_with(*path ? std::optional<std::string>(path) : std::nullopt);
    }
    return desktop;
}

}  // namespace

int main() { fickel::app::run_to_exit(desktop_from_environment(), fickel::shell::Automation::Allowed); }
