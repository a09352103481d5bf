#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/UI/SagaChest/SagaChestItemData.h"

namespace quorlin {

// A chest table: the chests of listed levels, and the loop that repeats
// them past the highest one.
//   {"data": [{"level": 10, "free_rewards": [{"Type": 0, "Amount": 50}], "ad_rewards": [...]}],
//    "loopStart": 10, "interval": 10}
struct SagaChestData {
    std::vector<SagaChestItemData> data;
    int loopStart = 0;
    int interval = 0;

    // None, with the reason, for text that is no chest table. A chest entry
    // that cannot be read is left out (and named in `warnings`).
    static std::optional<SagaChestData> Parse(const std::string& text, std::string& error,
                                              std::vector<std::string>& warnings);
};

}  // namespace quorlin
