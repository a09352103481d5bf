/*
 * Times single reads and writes of the preference store, for an integer and for strings of 64 and
 * 4096 characters. Each benchmark holds a Store for its whole run, which gives PlayerPrefs an
 * empty temporary folder and removes it afterwards.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;

// A fresh store in a temporary data folder for each benchmark.
class Store {
public:
    Store() {
        _dir = fs::temp_directory_path() / ("quorlin-bench-" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        engine::Paths::SetDataDirOverride(_dir);
        // Closing after the override makes DeleteAll work on the store in this folder, not on one
        // opened earlier.
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
    }
    ~Store() {
        PlayerPrefs::Close();
        engine::Paths::SetDataDirOverride({});
        // With an error code remove_all reports failure without throwing a filesystem error, which
        // would end the program if it left a destructor.
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

private:
    fs::path _dir;
};

void BM_SetInt(benchmark::State& state) {
    Store store;
    int i = 0;
    for (auto _ : state) PlayerPrefs::SetInt("MainLevelIndex", ++i);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
    Store store;
    PlayerPrefs::SetInt("MainLevelIndex", 42);
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("MainLevelIndex"));
}
BENCHMARK(BM_GetInt);

// A structured record rewritten whole, as the league and quest modules do.
void BM_SetString(benchmark::State& state) {
    Store store;
    std::string record(static_cast<size_t>(state.range(0)), 'x');
    int i = 0;
    for (auto _ : state) {
        // Changing one letter makes each write differ from the last: 'b' on the first pass, 'a' on
        // the 26th.
        record[0] = static_cast<char>('a' + (++i % 26));
        PlayerPrefs::SetString("LeaguePersistedData", record);
    }
}
BENCHMARK(BM_SetString)->Arg(64)->Arg(4096);

void BM_GetString(benchmark::State& state) {
    Store store;
    PlayerPrefs::SetString("LeaguePersistedData", std::string(static_cast<size_t>(state.range(0)), 'x'));
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString("LeaguePersistedData"));
}
BENCHMARK(BM_GetString)->Arg(64)->Arg(4096);

}  // namespace
