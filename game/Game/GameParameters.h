#pragma once

namespace quorlin {

// The keys of a level's parameter dictionary: the standard ones that every
// level controller sets and the features read, then the seat puzzle's own.
struct GameParameters {
    static constexpr const char* LevelType = "level_type";
    static constexpr const char* LevelTime = "level_time_secs";
    static constexpr const char* PlaySeconds = "play_time_secs";
    static constexpr const char* CompleteType = "complete_type";

    static constexpr const char* TotalNumberOfSeatsInLevel = "total_number_of_seats_in_level";
    static constexpr const char* Move1To10Sequence = "move_1_10_sequence";
    static constexpr const char* Move11To20Sequence = "move_11_20_sequence";
    static constexpr const char* Move21To30Sequence = "move_21_30_sequence";
    static constexpr const char* Move31To40Sequence = "move_31_40_sequence";
    static constexpr const char* Move41To50Sequence = "move_41_50_sequence";
    static constexpr const char* SuccessType = "success_type";
    static constexpr const char* FailType = "fail_type";
    static constexpr const char* EgoStage = "ego_stage";
    static constexpr const char* UserSegment = "user_segment";
    static constexpr const char* ExtraMetrics = "extra_metrics";
    static constexpr const char* MetricsAtLevelEnd = "metrics_at_level_end";
    static constexpr const char* AppsFlyerID = "appsflyer_id";
};

// The keys that levels played in stages add.
struct GameParametersStaged {
    static constexpr const char* StageIndex = "stage_index";
    static constexpr const char* StageCount = "stage_count";
    static constexpr const char* StageTimes = "stage_times";
};

}  // namespace quorlin
