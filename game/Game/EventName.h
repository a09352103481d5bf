#pragma once
#include <array>
#include <string_view>

namespace quorlin {

// The names of the in-level bus. Each value is its own name.
struct EventName {
    static constexpr std::string_view SeatCheckComplete = "SeatCheckComplete";
    static constexpr std::string_view LevelFailed = "LevelFailed";
    static constexpr std::string_view PersonTimerOver = "PersonTimerOver";
    static constexpr std::string_view DeselectPerson = "DeselectPerson";
    static constexpr std::string_view PersonSelected = "PersonSelected";  // Level::GridPos
    static constexpr std::string_view SwapBoosterUsed = "SwapBoosterUsed";
    static constexpr std::string_view TeleportBoosterUsed = "TeleportBoosterUsed";
    static constexpr std::string_view PersonDeselected = "PersonDeselected";
    static constexpr std::string_view GameplayClick = "GameplayClick";
    static constexpr std::string_view MoveStarted = "MoveStarted";
    static constexpr std::string_view EnableAllBoardTiles = "EnableAllBoardTiles";
    static constexpr std::string_view EnableSpecificBoardTiles =
        "EnableSpecificBoardTiles";  // std::vector<Level::GridPos>
    static constexpr std::string_view GameStarted = "GameStarted";
    static constexpr std::string_view MovesUpdated = "MovesUpdated";  // int: moves left
    static constexpr std::string_view LevelResumeAfterFailed = "LevelResumeAfterFailed";
    static constexpr std::string_view TimeUpdated = "TimeUpdated";
    static constexpr std::string_view CloseTeleportPopup = "CloseTeleportPopup";
    static constexpr std::string_view CloseSwapPopup = "CloseSwapPopup";
    static constexpr std::string_view LevelSuccess = "LevelSuccess";
    static constexpr std::string_view TeleportBoosterClicked = "TeleportBoosterClicked";
    static constexpr std::string_view WarningTooltip = "WarningTooltip";  // std::string
    static constexpr std::string_view SwapBoosterClicked = "SwapBoosterClicked";

    static constexpr std::array<std::string_view, 22> All{
        SeatCheckComplete,  LevelFailed,       PersonTimerOver,        DeselectPerson,
        PersonSelected,     SwapBoosterUsed,   TeleportBoosterUsed,    PersonDeselected,
        GameplayClick,      MoveStarted,       EnableAllBoardTiles,    EnableSpecificBoardTiles,
        GameStarted,        MovesUpdated,      LevelResumeAfterFailed, TimeUpdated,
        CloseTeleportPopup, CloseSwapPopup,    LevelSuccess,           TeleportBoosterClicked,
        WarningTooltip,     SwapBoosterClicked};
};

}  // namespace quorlin
