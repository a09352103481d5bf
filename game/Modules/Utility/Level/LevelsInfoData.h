#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Modules/Utility/Level/LevelInfo.h"

namespace quorlin {

// The levels index "LevelsInfo.json" of a level folder.
struct LevelsInfoData {
    int LoopStartLevel = 1;
    int LevelCount = 0;
    std::vector<LevelInfo> LevelsInfo;
    nlohmann::json ElementOpenLevels = nlohmann::json::object();

    // The index comes from the content server and its numbers become a
    // divisor and row indices, so it is taken only whole and sound:
    // 1 <= LoopStartLevel <= LevelCount, at least LevelCount rows, each row
    // with a known level type and at least one valid reward. Otherwise none,
    // and `error` says why.
    static std::optional<LevelsInfoData> Parse(const std::string& text, std::string& error);
};

}  // namespace quorlin
