// Reading, migrating and writing large documents, plain and encrypted, and the cost
// of the one Argon2id derivation that every encrypted read or write pays.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "config/config.hpp"
#include "crypto/argon2id.hpp"
#include "crypto/crypto.hpp"
#include "documents/documents.hpp"
#include "profiles/passwords.hpp"
#include "profiles/profiles.hpp"

namespace {

using namespace fickel;
using nlohmann::json;

// Ten years of monthly snapshots of fifteen accounts, without envelope (as a first
// write leaves it) or inside it.
std::string finance_document(bool envelope) {
    // Fifteen accounts, account-0 to account-14: the first twelve are assets and the last three
    // liabilities, the first six have subtype cash and the rest equity, and each account's order
    // is its index.
    json accounts = json::array(), snapshots = json::array();
    for (int a = 0; a < 15; ++a) {
        accounts.push_back({{"id", "account-" + std::to_string(a)},
                            {"name", "Konto " + std::to_string(a)},
                            {"type", a < 12 ? "asset" : "liability"},
                            {"subtype", a < 6 ? "cash" : "equity"},
                            {"order", a}});
    }
    // One snapshot per month for 120 months, each holding a balance for every account, so 1800
    // balances in all. For example, account 2 in month 10 gets 1000.5 * 3 + 10 * 37.25 = 3374.0.
    for (int month = 0; month < 120; ++month) {
        json balances = json::array();
        for (int a = 0; a < 15; ++a)
            balances.push_back(
                {{"accountId", "account-" + std::to_string(a)}, {"amount", 1000.5 * (a + 1) + month * 37.25}});
        char date[16];
        // The year advances every twelve months and the month cycles from 1 to 12. Month 14 gives
        // 2015 + 1 = 2016 and 14 % 12 + 1 = 3, so the date is "2016-03-05". The ten characters and
        // their terminator fit in the 16-byte buffer.
        std::snprintf(date, sizeof date, "%04d-%02d-05", 2015 + month / 12, month % 12 + 1);
        snapshots.push_back({{"id", "snapshot-" + std::to_string(month)}, {"date", date}, {"balances", balances}});
    }
    json data = {{"accounts", accounts}, {"balances", json::array()}, {"snapshots", snapshots}};
    // With an envelope the data sits under "data" beside "version": 1. Without one the bare object
    // is returned, which is the form the wrap benchmarks hand to the migration.
    return envelope ? json{{"version", 1}, {"data", data}}.dump() : data.dump();
}

// Transactions until the text is about 5 MB.
std::string transaction_document(bool envelope) {
    json transactions = json::array();
    std::size_t size = 0;
    // The loop stops at the first transaction that brings the running total to 5,000,000 or more.
    // The JSON wrapper and the arrays' brackets come on top of that total.
    for (int i = 0; size < 5'000'000; ++i) {
        // The id suffix adds i to 100000000000, so ids stay distinct and keep twelve digits across
        // this loop. The amount runs from -0.75 down to -4999.75 and then repeats; for example, i
        // = 5003 gives -3.75.
        json transaction = {{"id", "5f0c3e2a-0000-4000-8000-" + std::to_string(100000000000 + i)},
                            {"date", "2024-03-14"},
                            {"amount", -(i % 5000) - 0.75},
                            {"description", "Kortköp ICA Kvantum Östermalm " + std::to_string(i)},
                            {"accountId", "account-" + std::to_string(i % 15)},
                            {"categoryId", "cat-mat"}};
        // The extra byte stands for the comma that separates this transaction from the next in the
        // dumped array.
        size += transaction.dump().size() + 1;
        transactions.push_back(std::move(transaction));
    }
    json data = {{"accounts", json::array()}, {"transactions", transactions}, {"categories", json::array()}};
    return envelope ? json{{"version", 1}, {"data", data}}.dump() : data.dump();
}

// Each text is built on its first call and then reused by every later call and every benchmark
// that uses it.
const std::string& finance_v1() {
    static const std::string text = finance_document(true);
    return text;
}
const std::string& finance_v0() {
    static const std::string text = finance_document(false);
    return text;
}
const std::string& transactions_v1() {
    static const std::string text = transaction_document(true);
    return text;
}
const std::string& transactions_v0() {
    static const std::string text = transaction_document(false);
    return text;
}

using Migrate = Result<std::string> (*)(std::string_view);
using Read = Result<std::string> (*)(const std::string&, const std::optional<std::string>&);
using Write = Result<void> (*)(const std::string&, const std::string&, const std::optional<std::string>&);

// Bytes processed is the iteration count times the input size, so the library reports throughput.
// For the wrap rows, the input is the text without an envelope.
void migrate(benchmark::State& state, Migrate migrate_data, const std::string& (*text)()) {
    for (auto _ : state) benchmark::DoNotOptimize(migrate_data(text()).value());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

// What a whole tree of the text costs, which a current document's read no longer builds.
void tree(benchmark::State& state, const std::string& (*text)()) {
    // This parses the whole text into a tree. It serves as a yardstick beside the read rows.
    for (auto _ : state) benchmark::DoNotOptimize(fickel::json::parse_json(text()).value());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

// A profile holding the document, protected or not. The library runs each
// benchmark function more than once, so the profile may exist already.
std::string profile_with(const std::string& name, Write write_data, const std::string& text, bool encrypted) {
    // A password is set only when the profile has none yet, so a rerun of the same function finds
    // "hemligt" already in place. The document is then written with that password when encrypted,
    // or without one otherwise.
    if (encrypted && !profiles::has_password(name).value()) profiles::set_user_password(name, "hemligt").value();
    write_data(name, text, encrypted ? std::optional<std::string>("hemligt") : std::nullopt).value();
    return name;
}

// The profile name joins a prefix for plain or encrypted with the text's size. The finance and
// transaction rows therefore never share a profile.
void read(benchmark::State& state, Read read_data, Write write_data, const std::string& (*text)(), bool encrypted) {
    const std::string name = profile_with(
        std::string(encrypted ? "read-enc-" : "read-") + std::to_string(text().size()), write_data, text(), encrypted);
    const std::optional<std::string> password = encrypted ? std::optional<std::string>("hemligt") : std::nullopt;
    // Every iteration reads the same stored document, and for encrypted rows it pays the key
    // derivation each time.
    for (auto _ : state) benchmark::DoNotOptimize(read_data(name, password).value());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void write(benchmark::State& state, Write write_data, const std::string& (*text)(), bool encrypted) {
    const std::string name =
        profile_with(std::string(encrypted ? "write-enc-" : "write-") + std::to_string(text().size()), write_data,
                     text(), encrypted);
    const std::optional<std::string> password = encrypted ? std::optional<std::string>("hemligt") : std::nullopt;
    // Every iteration overwrites the profile with the same text and password.
    for (auto _ : state) write_data(name, text(), password).value();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

// A read that migrates: the stored text has no envelope, so each read also writes back.
void read_migrating(benchmark::State& state, bool encrypted) {
    // Only the plain and encrypted variants are named here, because both finance rows store the
    // same unwrapped text.
    const std::string name = encrypted ? "migrate-enc" : "migrate";
    profile_with(name, documents::write_finance_data, finance_v0(), encrypted);
    const std::optional<std::string> password = encrypted ? std::optional<std::string>("hemligt") : std::nullopt;
    for (auto _ : state) {
        // The untimed rewrite puts the unwrapped text back before each read. Without it, the
        // read's own write-back would leave a current document, and later iterations would no
        // longer migrate.
        state.PauseTiming();
        documents::write_finance_data(name, finance_v0(), password).value();
        state.ResumeTiming();
        benchmark::DoNotOptimize(documents::read_finance_data(name, password).value());
    }
}

void argon2id_derivation(benchmark::State& state) {
    // The salt is fixed at sixteen 's' bytes, and the output length is 32.
    const std::string salt(16, 's');
    for (auto _ : state) benchmark::DoNotOptimize(crypto::argon2id("hemligt", salt, 32).value());
}

// The current and wrap rows run the same migration on text with and without the envelope, so their
// difference is the cost of wrapping.
BENCHMARK_CAPTURE(migrate, finance_current, documents::migrate_finance_data, finance_v1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(migrate, finance_wrap, documents::migrate_finance_data, finance_v0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(migrate, transactions_current, documents::migrate_transaction_data, transactions_v1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(migrate, transactions_wrap, documents::migrate_transaction_data, transactions_v0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tree, finance_current, finance_v1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tree, transactions_current, transactions_v1)->Unit(benchmark::kMillisecond);
// Read rows also take the matching write function, so that profile_with can store the document
// before timing starts.
BENCHMARK_CAPTURE(read, finance_plain, documents::read_finance_data, documents::write_finance_data, finance_v1, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, finance_encrypted, documents::read_finance_data, documents::write_finance_data, finance_v1,
                  true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, transactions_plain, documents::read_transaction_data, documents::write_transaction_data,
                  transactions_v1, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, transactions_encrypted, documents::read_transaction_data, documents::write_transaction_data,
                  transactions_v1, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_migrating, finance_plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_migrating, finance_encrypted, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(write, finance_plain, documents::write_finance_data, finance_v1, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(write, finance_encrypted, documents::write_finance_data, finance_v1, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(write, transactions_plain, documents::write_transaction_data, transactions_v1, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(write, transactions_encrypted, documents::write_transaction_data, transactions_v1, true)
    ->Unit(benchmark::kMillisecond);
// This row times the derivation on its own, apart from any file work.
BENCHMARK(argon2id_derivation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Profiles live in a temporary HOME of their own.
    std::string home = (std::filesystem::temp_directory_path() / "fickel-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the string's own buffer, so home then names the
    // created folder. If creation fails, the program exits with 1 before any profile is written.
    if (::mkdtemp(home.data()) == nullptr) return 1;
    ::setenv("HOME", home.c_str(), 1);
    // A failure still leaves the defaults in the cell, which is all this run needs.
    (void)config::init_config();
    // Printing the sizes builds both current texts before any benchmark runs.
    std::printf("finance document: %zu bytes, transaction document: %zu bytes\n", finance_v1().size(),
                transactions_v1().size());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // This removes the temporary home, including every profile the benchmarks wrote.
    std::filesystem::remove_all(home);
    return 0;
}
