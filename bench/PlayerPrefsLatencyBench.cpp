// How long one set of the preference store holds the main thread: not the
// average, which hides the rare long one, but the spread of single sets. A
// frame lasts 16.7 ms; a set that now and then takes tens of milliseconds
// is a visible stall even when the average is a few microseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;

// Enough sets that the 99.9th percentile rests on 20 of them, and that the
// store's log grows past the size at which it is folded back (every few
// thousand pages).
constexpr int kSets = 20000;

void BM_SetIntLatency(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("quorlin-bench-latency-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Paths::SetDataDirOverride(dir);
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    std::vector<double> micros;
    micros.reserve(kSets);
    int value = 0;
    for (auto _ : state) {
        micros.clear();
        for (int i = 0; i < kSets; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            // A few keys in turn, as a level's end writes several values.
            PlayerPrefs::SetInt("Key" + std::to_string(i % 8), ++value);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    PlayerPrefs::Close();
    engine::Paths::SetDataDirOverride({});
    std::error_code ec;
    fs::remove_all(dir, ec);
}
// One pass of kSets sets per repetition; the counters describe its sets.
BENCHMARK(BM_SetIntLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
