// Kills a child process at random moments while it runs password and save commands
// on multi-megabyte documents, and after each kill checks what a fresh start finds:
// both documents readable under exactly one password, the one of the state before or
// after the interrupted command, with byte-equal content, and nothing left over.
// It runs for minutes, so it is no part of the regular tests:
//
//   build/kill_harness [kills (300)] [seed]
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "config/config.hpp"
#include "documents/documents.hpp"
#include "profiles/passwords.hpp"
#include "profiles/profiles.hpp"

namespace {

namespace fs = std::filesystem;
using namespace fickel;

// The one profile whose password and documents every step changes.
const std::string user = "anna";
// 3 MiB and 5 MiB; document() adds three closing characters past these sizes.
constexpr std::size_t finance_size = 3 << 20, transaction_size = 5 << 20;

// The commands run over and over, in this order.
enum Step { Set, Change, SaveFinance, SaveTransactions, Remove, step_count };
// Indexed by step number modulo step_count, in Step order.
constexpr std::array<const char*, step_count> step_names = {"set", "change", "save finance", "save transactions",
                                                            "remove"};

// The cycle number, n / step_count, is part of both passwords, so passwords from different cycles
// always differ.
std::string first_password(long cycle) { return "först-" + std::to_string(cycle); }
std::string second_password(long cycle) { return "sedan-" + std::to_string(cycle); }

// Version 1, so that reading never rewrites it; every version differs all through.
std::string document(std::string_view kind, long version, std::size_t size) {
    std::string text = R"({"version":1,"data":{"kind":")" + std::string(kind) + R"(","version":)" +
                       std::to_string(version) + R"(,"fill":")";
    // The seed is version * 2, plus one for finance, so the two kinds of one version get different
    // fills and each version gets its own. Because the fill is deterministic, mismatch can rebuild
    // the expected bytes instead of keeping them.
    std::mt19937 fill(static_cast<unsigned>(version * 2 + (kind == "finance")));
    while (text.size() < size) text += static_cast<char>('a' + fill() % 26);
    // The fill loop stops at exactly size characters once the header is shorter than size, so the
    // result is size + 3 long.
    return text + "\"}}";
}

// An empty password means the profile is unprotected. finance and transactions are the versions of
// the stored documents, with 0 for the ones main writes first.
struct State {
    std::optional<std::string> password;
    long finance = 0, transactions = 0;
};

// The profile after the first `steps` commands.
State state_after(long steps) {
    // Replays the steps without running them. For example, state_after(7) covers all of cycle 0
    // (protect, save both at version 1, unprotect) and then Set and Change of cycle 1. That gives
    // the password "sedan-1" and both documents at version 1.
    State state;
    for (long n = 0; n < steps; ++n) {
        const long cycle = n / step_count;
        switch (n % step_count) {
            case Set: state.password = first_password(cycle); break;
            case Change: state.password = second_password(cycle); break;
            case SaveFinance: state.finance = cycle + 1; break;
            case SaveTransactions: state.transactions = cycle + 1; break;
            case Remove: state.password.reset(); break;
        }
    }
    return state;
}

// Each command assumes the profile is in state_after(n). Change needs the cycle's first password
// as the current one, the saves and Remove need the second, and the saved versions cycle + 1 match
// what state_after records.
Result<void> run_step(long n) {
    const long cycle = n / step_count;
    switch (n % step_count) {
        case Set: return profiles::set_user_password(user, first_password(cycle));
        case Change: return profiles::change_user_password(user, first_password(cycle), second_password(cycle));
        case SaveFinance:
            return documents::write_finance_data(user, document("finance", cycle + 1, finance_size),
                                                 second_password(cycle));
        case SaveTransactions:
            return documents::write_transaction_data(user, document("transactions", cycle + 1, transaction_size),
                                                     second_password(cycle));
        default: return profiles::remove_user_password(user, second_password(cycle));
    }
}

// Runs the commands from step `first` on, telling the parent of each one done.
[[noreturn]] void child(long first, int report) {
    // Loops until killed. A failing step exits with 1, which main sees as the child ending by
    // itself.
    for (long n = first;; ++n) {
        if (auto done = run_step(n); !done) {
            std::cerr << "step " << n << " (" << step_names[n % step_count] << ") failed: " << done.error() << '\n';
            ::_exit(1);
        }
        // The number is written only after the step returned, so every step up to it finished.
        // _exit skips exit handlers and stdio flushing in the forked copy.
        const std::string line = std::to_string(n) + "\n";
        if (::write(report, line.data(), line.size()) < 0) ::_exit(2);
    }
}

// Whether a fresh start finds exactly this state; the reason when it does not.
std::optional<std::string> mismatch(const State& expected, const State& other) {
    // Checks protection, the password and both documents byte for byte against expected, and
    // returns the first difference found as the reason.
    auto protected_now = profiles::has_password(user);
    if (!protected_now) return "has_password: " + protected_now.error();
    if (*protected_now != expected.password.has_value()) return std::string("protection differs");
    if (expected.password) {
        auto verified = profiles::verify_user_password(user, *expected.password);
        if (!verified || !*verified) return std::string("the password is not verified");
    }
    auto finance = documents::read_finance_data(user, expected.password);
    auto transactions = documents::read_transaction_data(user, expected.password);
    if (!finance || *finance != document("finance", expected.finance, finance_size))
        return std::string("finance differs");
    if (!transactions || *transactions != document("transactions", expected.transactions, transaction_size)) {
        return std::string("transactions differ");
    }
    // Neither document opens with the password of the other state.
    if (expected.password && other.password && other.password != expected.password) {
        if (documents::read_finance_data(user, other.password) ||
            documents::read_transaction_data(user, other.password)) {
            return std::string("a document opens with the other password");
        }
    }
    return std::nullopt;
}

// Any entry whose name starts with a dot counts; subdirectories are not searched.
bool has_leftovers(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with('.')) return true;
    }
    return false;
}

// Counted per interrupted step kind: kills, how often the profile was found in the state before or
// after the step, and how often dot entries were present before any check read the profile.
struct Tally {
    int kills = 0, before = 0, after = 0, leftovers = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::stoi(argv[1]) : 300;
    // Without a seed argument one is drawn; it is printed so the same delays can be drawn again.
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : std::random_device{}();
    std::mt19937 random(seed);

    // mkdtemp fills in the XXXXXX in place, hence a mutable string passed through data().
    std::string home_pattern = (fs::temp_directory_path() / "fickel-kill-XXXXXX").string();
    const fs::path home = ::mkdtemp(home_pattern.data());
    ::setenv("HOME", home.c_str(), 1);
    // A failure still leaves the defaults in the cell, which is all this run needs.
    (void)config::init_config();
    const fs::path dir = profiles::user_dir(user).value();
    fs::create_directories(dir);
    // Version 0 of both documents, unprotected, matches a default State, so state_after(0)
    // describes the profile at this point.
    if (!documents::write_finance_data(user, document("finance", 0, finance_size), std::nullopt) ||
        !documents::write_transaction_data(user, document("transactions", 0, transaction_size), std::nullopt)) {
        std::cerr << "cannot write the first documents in " << dir << '\n';
        return 1;
    }
    // One round of the commands without a kill sets the pace: kills fall anywhere in
    // the first two commands a child runs.
    long steps_done = 0;
    // One timed cycle runs steps 0 to 4. It leaves steps_done at 5 and the profile in
    // state_after(5): unprotected, with both documents at version 1.
    const auto calibration = std::chrono::steady_clock::now();
    for (; steps_done < step_count; ++steps_done) {
        if (auto done = run_step(steps_done); !done) {
            std::cerr << "step " << steps_done << " failed: " << done.error() << '\n';
            return 1;
        }
    }
    // Average time per step. For example, a 1000 ms cycle gives 200 ms, so delays are drawn from 0
    // to 400 ms.
    const auto step_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - calibration).count() /
        step_count;
    std::uniform_int_distribution<long> delay_ms(0, 2 * step_ms);
    std::cout << "seed " << seed << ", " << kills << " kills within " << 2 * step_ms << " ms of a start, profile in "
              << dir << std::endl;

    std::array<Tally, step_count> tallies{};
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 1; kill <= kills; ++kill) {
        int report[2];
        if (::pipe(report) != 0) return 1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(report[0]);
            child(steps_done, report[1]);
        }
        ::close(report[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::string reported;
        char buffer[256];
        for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
            reported.append(buffer, static_cast<std::size_t>(got));
        ::close(report[0]);
        // A child that exited instead of dying by the signal had a step fail or could not report.
        if (!WIFSIGNALED(status)) {
            std::cerr << "kill " << kill << ": the child ended by itself, status " << status << '\n';
            return 1;
        }
        // The last reported number wins, and steps_done becomes one past it: reports 12 and 13
        // give 14. With no report it keeps its value, and the next child starts from it.
        for (std::size_t start = 0, end; (end = reported.find('\n', start)) != std::string::npos; start = end + 1) {
            steps_done = std::stol(reported.substr(start, end - start)) + 1;
        }

        // The command that was interrupted: step steps_done, done or not.
        const long step = steps_done;
        Tally& tally = tallies[step % step_count];
        ++tally.kills;
        // Checked before any fresh read; the second check after mismatch requires such entries to
        // be gone.
        if (has_leftovers(dir)) ++tally.leftovers;
        const State before = state_after(step), after = state_after(step + 1);
        const auto not_before = mismatch(before, after);
        if (!not_before) {
            ++tally.before;
        } else if (const auto not_after = mismatch(after, before); !not_after) {
            ++tally.after;
            // The step took effect, so the next child moves past it. When the before state is
            // found instead, the next child runs the same step again, and its preconditions hold.
            steps_done = step + 1;
        } else {
            // Returns without removing home, so the profile stays in place for inspection; it is
            // removed only when every kill passes.
            std::cerr << "kill " << kill << " during step " << step << " (" << step_names[step % step_count]
                      << "): neither before (" << *not_before << ") nor after (" << *not_after << "); left in " << dir
                      << '\n';
            return 1;
        }
        if (has_leftovers(dir)) {
            std::cerr << "kill " << kill << ": files left over after a fresh start in " << dir << '\n';
            return 1;
        }
        if (kill % 25 == 0) std::cout << kill << " kills, " << steps_done << " commands done" << std::endl;
    }

    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::printf("\n%-18s %6s %8s %8s %16s\n", "interrupted", "kills", "before", "after", "left half done");
    Tally total;
    for (int s = 0; s < step_count; ++s) {
        const Tally& t = tallies[static_cast<std::size_t>(s)];
        std::printf("%-18s %6d %8d %8d %16d\n", step_names[static_cast<std::size_t>(s)], t.kills, t.before, t.after,
                    t.leftovers);
        total.kills += t.kills, total.before += t.before, total.after += t.after, total.leftovers += t.leftovers;
    }
    std::printf("%-18s %6d %8d %8d %16d\n", "all", total.kills, total.before, total.after, total.leftovers);
    std::printf("%ld commands done in %lld s; every kill left the profile whole\n", steps_done,
                static_cast<long long>(seconds));
    fs::remove_all(home);
    return 0;
}
