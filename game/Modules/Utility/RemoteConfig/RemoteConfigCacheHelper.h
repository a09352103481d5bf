#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Modules/Utility/RemoteConfig/BaseConfigData.h"

namespace quorlin {

// What the guarded read keeps: the last valid copy of each document class on
// disk (the folder "caches" of the persistent data folder, one file per class
// named by its short name), the last valid document object per class for this
// run, and per remote key where its first outcome of this run came from.
class RemoteConfigCacheHelper {
public:
    static std::filesystem::path CacheFolder();
    static std::filesystem::path CacheFile(const std::string& className);
    // The file's text; empty when it is missing or empty.
    static std::string ReadFileCache(const std::string& className);
    // Writes the document (with its conditions' type names), creating the folder.
    static void WriteFileCache(const std::string& className, const BaseConfigData& document);
    // Deletes the folder with its contents, when present.
    static void DeleteCaches();

    static std::shared_ptr<const BaseConfigData> GetMemoryCache(const std::string& className);
    static void SetMemoryCache(const std::string& className, std::shared_ptr<const BaseConfigData> document);

    // The key's first outcome of this run; none before it has one.
    static const RemoteConfigSource* GetSource(const std::string& key);
    // Records the outcome unless the key already has one.
    static void RecordSource(const std::string& key, RemoteConfigSource source);
    // Each key's source number followed by ":", in the order of first outcomes.
    static std::string GetValidationsString();

    // Debug console option (category "Config System").
    static void DebugRemoteConfigDetails();
};

}  // namespace quorlin
