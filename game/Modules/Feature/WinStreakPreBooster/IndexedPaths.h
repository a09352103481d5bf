#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorlin {

// A template field of the win-streak panels: a list of entries that give a
// number and a list of child paths, such as
//   "giftRewardRefs": [{"stage": 1, "images": ["Gifts/1/Item0"]}]
struct IndexedPaths {
    int index = 0;
    std::vector<std::string> paths;
};

// The entries of `key` (none when it is absent); an entry that is not such
// a pair is a logged error of `context` and left out.
std::vector<IndexedPaths> ReadIndexedPaths(const nlohmann::json& data, const char* key, const char* indexKey,
                                           const char* pathsKey, const char* context);
nlohmann::json WriteIndexedPaths(const std::vector<IndexedPaths>& entries, const char* indexKey, const char* pathsKey);

}  // namespace quorlin
