#pragma once

// Faults in the program's renames, for tests of what a crash or a failing file system
// does between the steps of a change. The test executable is linked with
// --wrap=rename, so every rename() of the program's own code passes through here.

#include <set>
#include <utility>

namespace fickel::testing {

struct RenameFaults {
    // The process kills itself with SIGKILL right after this many renames (0: at the
    // first one, before it is done); negative: never.
    int kill_after = -1;
    // Renames by their number, counted from 1, that fail with `error` and do nothing.
    std::set<int> failing;
    int error = 5;  // EIO
};

inline RenameFaults kill_after_renames(int count) {
    RenameFaults faults;
    faults.kill_after = count;
    return faults;
}

inline RenameFaults failing_renames(std::set<int> numbers) {
    RenameFaults faults;
    faults.failing = std::move(numbers);
    return faults;
}

// Applies the faults while it lives, counting renames from its start.
class RenameFaultScope {
public:
    explicit RenameFaultScope(RenameFaults faults);
    RenameFaultScope(const RenameFaultScope&) = delete;
    RenameFaultScope& operator=(const RenameFaultScope&) = delete;
    ~RenameFaultScope();

    int renames() const;
};

}  // namespace fickel::testing
