/*
 * Stores accepted config documents in two places, one file per class on disk and one shared object
 * per class in memory, and notes where each key's first answer came from.
 * RemoteConfigHelper::GetValue drives it: it looks in memory first, writes both copies after a
 * remote document passes, reads the file as a fallback and records the outcome. The memory map and
 * the outcome list live in one static State, while the files outlast the run. Nothing here
 * validates a document, so whoever calls ReadFileCache must check the text.
 */
#include "game/Modules/Utility/RemoteConfig/RemoteConfigCacheHelper.h"

#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/RemoteConfig/FirebaseRemoteConfigInitializer.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigHelper.h"

namespace quorlin {
namespace {
// The sources are a vector rather than a map because GetValidationsString depends on the order of
// first outcomes, which a sorted container would lose.
struct State {
    std::map<std::string, std::shared_ptr<const BaseConfigData>> memory;  // by full class name
    std::vector<std::pair<std::string, RemoteConfigSource>> sources;      // in order of first outcome
};
State& S() { return engine::StaticState<State>::Get(); }

std::string FullName(const std::string& className) { return "Modules.Utility.ConfigSystem." + className; }

// Formats epoch seconds as UTC. tm_year counts from 1900 and tm_mon from 0, hence the additions: 0
// seconds, the stored default of both dates, prints as 1970-01-01 00:00:00.
std::string DateText(int seconds) {
    const std::time_t t = seconds;
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min, tm.tm_sec);
}
}  // namespace

std::filesystem::path RemoteConfigCacheHelper::CacheFolder() { return engine::Paths::PersistentDataPath() / "caches"; }
std::filesystem::path RemoteConfigCacheHelper::CacheFile(const std::string& className) {
    return CacheFolder() / className;
}

std::string RemoteConfigCacheHelper::ReadFileCache(const std::string& className) {
    std::ifstream in(CacheFile(className), std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void RemoteConfigCacheHelper::WriteFileCache(const std::string& className, const BaseConfigData& document) {
    std::error_code ec;
    // The result is not looked at here: without the folder the stream below fails to open, and
    // that is what gets logged.
    std::filesystem::create_directories(CacheFolder(), ec);
    // Written beside and moved over, so that a kill never leaves half a copy.
    const auto file = CacheFile(className);
    const auto part = std::filesystem::path(file.string() + ".part");
    {
        // The inner block closes the stream, which flushes its buffer, before the rename takes the
        // file.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << document.Write().dump();
        if (!out) {
            engine::Log::Error("The remote config cache could not be written: " + file.string());
            return;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) engine::Log::Error("The remote config cache could not be written: " + ec.message());
}

void RemoteConfigCacheHelper::DeleteCaches() {
    std::error_code ec;
    // Only the disk copies go; documents already in the memory map stay there.
    if (std::filesystem::exists(CacheFolder(), ec)) std::filesystem::remove_all(CacheFolder(), ec);
    if (ec) engine::Log::Error("The remote config caches could not be deleted: " + ec.message());
}

std::shared_ptr<const BaseConfigData> RemoteConfigCacheHelper::GetMemoryCache(const std::string& className) {
    auto it = S().memory.find(FullName(className));
    return it == S().memory.end() ? nullptr : it->second;
}

void RemoteConfigCacheHelper::SetMemoryCache(const std::string& className,
                                             std::shared_ptr<const BaseConfigData> document) {
    S().memory[FullName(className)] = std::move(document);
}

// The result points into the vector, so a later RecordSource that adds a key may invalidate it;
// use it at once.
const RemoteConfigSource* RemoteConfigCacheHelper::GetSource(const std::string& key) {
    for (const auto& [name, source] : S().sources)
        if (name == key) return &source;
    return nullptr;
}

void RemoteConfigCacheHelper::RecordSource(const std::string& key, RemoteConfigSource source) {
    if (!GetSource(key)) S().sources.emplace_back(key, source);
}

std::string RemoteConfigCacheHelper::GetValidationsString() {
    std::string text;
    // Sources numbered 2 and 1 give "2:1:", the trailing colon included.
    for (const auto& [key, source] : S().sources) text += std::to_string(static_cast<int>(source)) + ":";
    return text;
}

void RemoteConfigCacheHelper::DebugRemoteConfigDetails() {
    std::string text = "Remote Config Debug:\n";
    text += fmt::format("Last successful fetch: {}\n", DateText(RemoteConfigHelper::GetLastFetchTime()));
    text += fmt::format("Last fetch fail: {}\n", DateText(RemoteConfigHelper::GetLastFetchFailTime()));
    text += fmt::format("Status: {}\n", FirebaseRemoteConfigStatusName(FirebaseRemoteConfigInitializer::GetStatus()));
    text += fmt::format("Locker enabled: {}\n", FirebaseRemoteConfigInitializer::LockerEnabled() ? "True" : "False");
    text += "Remote Config Cache:\n";
    for (const auto& [key, source] : S().sources) text += fmt::format("{}: {}\n", key, RemoteConfigSourceName(source));
    engine::Log::Info(text);
}

}  // namespace quorlin
