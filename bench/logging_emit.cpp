// What an event costs the emitting thread: formatting a line, and formatting plus
// queueing it for the background writer (which appends to a file in a temporary
// folder meanwhile).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "logging/background_writer.hpp"
#include "logging/line_format.hpp"
#include "logging/logger.hpp"

namespace {

using namespace fickel::logging;

void format_one_line(benchmark::State& state) {
    const TimePoint now = std::chrono::system_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            format_line(now, Level::Info, "fickel_lib", "Password changed for user: ada", ColorMode::On));
    }
}
BENCHMARK(format_one_line);

void emit_to_background_writer(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fickel-bench-XXXXXX").string();
    const std::filesystem::path directory = ::mkdtemp(pattern.data());
    {
        auto writer = BackgroundWriter::start(directory, std::chrono::system_clock::now);
        const Logger logger(*LevelFilter::parse("info"), ColorMode::On, **writer);
        for (auto _ : state) logger.log(Level::Info, "fickel_lib", "Password changed for user: ada");
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(emit_to_background_writer);

void filtered_out_event(benchmark::State& state) {
    StderrOutput output;
    const Logger logger(*LevelFilter::parse("warn"), ColorMode::On, output);
    for (auto _ : state) logger.log(Level::Info, "fickel_lib", "Password changed for user: ada");
}
BENCHMARK(filtered_out_event);

}  // namespace

BENCHMARK_MAIN();
