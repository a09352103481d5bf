/*
 * Converts between a JSON list of objects and a vector of number and path-list pairs. The caller
 * names the keys, so reading back what was written needs the same ones.
 */
#include "game/Modules/Feature/WinStreakPreBooster/IndexedPaths.h"

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace quorlin {

std::vector<IndexedPaths> ReadIndexedPaths(const nlohmann::json& data, const char* key, const char* indexKey,
                                           const char* pathsKey, const char* context) {
    std::vector<IndexedPaths> entries;
    const auto it = data.find(key);
    if (it == data.end()) return entries;
    if (!it->is_array()) {
        engine::Log::Error(std::string(context) + ": \"" + key + "\" is not a list");
        return entries;
    }
    for (const nlohmann::json& entry : *it) {
        // A fresh reader for each entry keeps one bad entry's error from rejecting those after it.
        engine::JsonReader read;
        IndexedPaths item;
        if (entry.is_object()) {
            read.Required(entry, indexKey, item.index);
            read.Required(entry, pathsKey, item.paths);
        } else {
            read.Fail("an entry is not an object");
        }
        if (!read.Ok()) {
            engine::Log::Error(std::string(context) + ": \"" + key + "\" " + read.Error());
            continue;
        }
        entries.push_back(std::move(item));
    }
    return entries;
}

nlohmann::json WriteIndexedPaths(const std::vector<IndexedPaths>& entries, const char* indexKey, const char* pathsKey) {
    // Starts as an array so that an empty vector is written as an empty list and not as null.
    nlohmann::json out = nlohmann::json::array();
    // Each inner pair begins with a string, which makes nlohmann::json build an object from them.
    for (const IndexedPaths& entry : entries) out.push_back({{indexKey, entry.index}, {pathsKey, entry.paths}});
    return out;
}

}  // namespace quorlin
