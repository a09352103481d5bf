/*
 * Holds event names as compile-time constants, so that code which sends or compares an event can
 * share one spelling.
 */
#pragma once

namespace quorlin {

// Event names shared by several modules.
struct AnalyticsEventTypes {
    // The text, not the constant's name, is the event name as sent. The two can differ:
    // LevelSucceeded stands for "level_success" and AdCompleted for "ad_complete". Being static
    // constexpr members, they need no definition in a source file.
    static constexpr const char* Install = "install";
    static constexpr const char* SessionStart = "session_start";
    static constexpr const char* Purchase = "purchase";
    static constexpr const char* AdStarted = "ad_start";
    static constexpr const char* AdCompleted = "ad_complete";
    static constexpr const char* LevelStarted = "level_start";
    static constexpr const char* LevelSucceeded = "level_success";
    static constexpr const char* Retention = "retention";
    static constexpr const char* LevelFailed = "level_fail";
    static constexpr const char* Attribution = "attribution";
    static constexpr const char* FTUE_Step = "ftue_step";
    static constexpr const char* LevelStageStart = "level_stage_start";
    static constexpr const char* LevelStageSuccess = "level_stage_success";
    static constexpr const char* LevelStageFail = "level_stage_fail";
    static constexpr const char* LevelQuit = "level_quit";
    static constexpr const char* EgoUse = "ego_use";
    static constexpr const char* ProfileChange = "profile_change";
    static constexpr const char* StoreReview = "store_review";
};

}  // namespace quorlin
