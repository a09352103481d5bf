#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/Game/Level.h"

namespace quorlin {

// The key of one event of the in-level bus: its name, for logs and as the
// identity of the event, and the type of its payload (void for an event
// without one). Posting or listening with another payload type does not
// compile.
template <class Payload = void>
struct EventKey {
    using PayloadType = Payload;
    std::string_view name;
    constexpr explicit EventKey(std::string_view n) : name(n) {}
};

// The names of the in-level bus. Each value is its own name.
struct EventName {
    static constexpr EventKey<> SeatCheckComplete{"SeatCheckComplete"};
    static constexpr EventKey<> LevelFailed{"LevelFailed"};
    static constexpr EventKey<> PersonTimerOver{"PersonTimerOver"};
    static constexpr EventKey<> DeselectPerson{"DeselectPerson"};
    // The selected passenger's cell.
    static constexpr EventKey<Level::GridPos> PersonSelected{"PersonSelected"};
    static constexpr EventKey<> SwapBoosterUsed{"SwapBoosterUsed"};
    static constexpr EventKey<> TeleportBoosterUsed{"TeleportBoosterUsed"};
    static constexpr EventKey<> PersonDeselected{"PersonDeselected"};
    static constexpr EventKey<> GameplayClick{"GameplayClick"};
    static constexpr EventKey<> MoveStarted{"MoveStarted"};
    static constexpr EventKey<> EnableAllBoardTiles{"EnableAllBoardTiles"};
    // The cells that accept taps; none when empty.
    static constexpr EventKey<std::vector<Level::GridPos>> EnableSpecificBoardTiles{"EnableSpecificBoardTiles"};
    static constexpr EventKey<> GameStarted{"GameStarted"};
    // Moves left in the level.
    static constexpr EventKey<int> MovesUpdated{"MovesUpdated"};
    static constexpr EventKey<> LevelResumeAfterFailed{"LevelResumeAfterFailed"};
    static constexpr EventKey<> TimeUpdated{"TimeUpdated"};
    static constexpr EventKey<> CloseTeleportPopup{"CloseTeleportPopup"};
    static constexpr EventKey<> CloseSwapPopup{"CloseSwapPopup"};
    static constexpr EventKey<> LevelSuccess{"LevelSuccess"};
    static constexpr EventKey<> TeleportBoosterClicked{"TeleportBoosterClicked"};
    // The warning's text.
    static constexpr EventKey<std::string> WarningTooltip{"WarningTooltip"};
    static constexpr EventKey<> SwapBoosterClicked{"SwapBoosterClicked"};

    // Calls f with each of the 22 keys, in the order above (for tools that watch the whole bus).
    template <class F>
    static void ForEach(F&& f) {
        f(SeatCheckComplete);
        f(LevelFailed);
        f(PersonTimerOver);
        f(DeselectPerson);
        f(PersonSelected);
        f(SwapBoosterUsed);
        f(TeleportBoosterUsed);
        f(PersonDeselected);
        f(GameplayClick);
        f(MoveStarted);
        f(EnableAllBoardTiles);
        f(EnableSpecificBoardTiles);
        f(GameStarted);
        f(MovesUpdated);
        f(LevelResumeAfterFailed);
        f(TimeUpdated);
        f(CloseTeleportPopup);
        f(CloseSwapPopup);
        f(LevelSuccess);
        f(TeleportBoosterClicked);
        f(WarningTooltip);
        f(SwapBoosterClicked);
    }
};

}  // namespace quorlin
