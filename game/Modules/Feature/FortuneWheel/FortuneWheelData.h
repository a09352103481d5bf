#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// One segment of the wheel. In JSON: {"id", "reward"}.
struct FortuneWheelItemData {
    int id = 0;
    RewardData reward;
};

// The wheel's file: its segments and the two authored sequences of segment
// ids that spins play in order, rewarded spins and ticket spins apart. Each
// sequence plays its first `...OutOfLoopCount` entries once, then loops
// through the rest for ever.
struct FortuneWheelData {
    static constexpr int SegmentCount = 8;

    std::vector<int> ticketResults;
    int ticketOutOfLoopCount = 0;
    std::vector<int> rewardedResults;
    int rewardedOutOfLoopCount = 0;
    std::vector<FortuneWheelItemData> data;

    // The record, or none with `error` saying why. A spin indexes the
    // segments by id and divides by the looping part's length, so a file is
    // taken only when: at least 8 segments, segment i has id i, a coin, swap,
    // teleport or wheel-ticket reward of at least 1 each, both sequences
    // non-empty with every entry one of the 8 segments shown, and 0 <= out-of-loop count <
    // the sequence's length.
    static std::optional<FortuneWheelData> Parse(const std::string& text, std::string& error);
};

}  // namespace quorlin
