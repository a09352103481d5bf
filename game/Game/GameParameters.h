#pragma once

namespace quorlin {

// The standard keys of a level's parameter dictionary, shared by every level
// controller and read by the features.
struct GameParameters {
    static constexpr const char* LevelType = "level_type";
    static constexpr const char* LevelTime = "level_time_secs";
    static constexpr const char* PlaySeconds = "play_time_secs";
    static constexpr const char* CompleteType = "complete_type";
};

// The keys that levels played in stages add.
struct GameParametersStaged {
    static constexpr const char* StageIndex = "stage_index";
    static constexpr const char* StageCount = "stage_count";
    static constexpr const char* StageTimes = "stage_times";
};

}  // namespace quorlin
