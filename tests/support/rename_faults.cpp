/*
 * Every `rename()` the linker routes here checks the faults armed by the live `RenameFaultScope`,
 * which are held in file-scope variables. A new scope replaces the armed faults and restarts the
 * count, and destroying any scope disarms them all.
 */
#include "support/rename_faults.hpp"

#include <cerrno>
#include <csignal>
#include <optional>

extern "C" int __real_rename(const char* from, const char* to);

namespace fickel::testing {
namespace {

std::optional<RenameFaults> armed;
int count = 0;

}  // namespace

RenameFaultScope::RenameFaultScope(RenameFaults faults) {
    armed = std::move(faults);
    count = 0;
}

RenameFaultScope::~RenameFaultScope() { armed.reset(); }

int RenameFaultScope::renames() const { return count; }

}  // namespace fickel::testing

extern "C" int __wrap_rename(const char* from, const char* to) {
    using namespace fickel::testing;
    if (!armed) return __real_rename(from, to);
    // `kill_after == 0` kills before anything is counted or renamed.
    if (armed->kill_after == 0) std::raise(SIGKILL);
    const int number = ++count;
    // A failing rename sets `errno` and returns −1 without calling the real rename, so nothing
    // changes on disk.
    if (armed->failing.contains(number)) {
        errno = armed->error;
        return -1;
    }
    const int result = __real_rename(from, to);
    // The kill comes after the real rename, so the effect of rename number N is already on disk
    // when the process dies.
    if (number == armed->kill_after) std::raise(SIGKILL);
    return result;
}
