#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/Event.h"

namespace quorlin {

class BoosterButton;

enum class BoosterType { None = 0, Booster1 = 1, Booster2 = 2, Booster3 = 3 };

enum class BoosterButtonState {
    None = -1,
    Available = 0,
    Locked = 1,
    Exhausted = 2,
    Selected = 3,
    Playing = 4,
    Unavailable = 5,
    AvailableTimed = 6,
    SelectedTimed = 7,
};

struct BoosterButtonStateExtensions {
    static bool IsSelected(BoosterButtonState state) {
        return state == BoosterButtonState::Selected || state == BoosterButtonState::SelectedTimed;
    }
    static bool IsAvailable(BoosterButtonState state) {
        return state == BoosterButtonState::Available || state == BoosterButtonState::AvailableTimed;
    }
};

// The registry of the framework's booster buttons (one per type), the click
// blocks between them, their availability conditions and the booster that is
// selected now. This game's own bar under the board does not use these
// buttons; the daily quests count uses on OnBoosterUsed and the info screen
// hides itself when a booster becomes selected.
//
// On first use it subscribes to the scene loads (each empties the blocks and
// clears the active type) and to its own state changes (which keep the
// active type).
class BoosterController {
public:
    using StateChange = std::pair<BoosterButtonState, BoosterButtonState>;  // (old, new)

    static void RegisterBoosterButton(BoosterType type, BoosterButton* button);
    // Only while `button` is the one registered (a newer one keeps its place).
    static void UnregisterBoosterButton(BoosterType type, const BoosterButton* button);
    static void UnregisterBoosterButton(BoosterType type);
    static BoosterButton* GetBoosterButton(BoosterType type);
    static std::vector<BoosterButton*> BoosterButtons();

    // While one of the types listed for `type` is Playing, a click on `type` does nothing.
    static void AddBoosterBlock(BoosterType type, BoosterType blockingType);
    static const std::vector<BoosterType>& BoosterBlocks(BoosterType type);
    // A booster whose condition answers false is Unavailable.
    static void SetAvailabilityCondition(BoosterType type, std::function<bool()> condition);
    static const std::function<bool()>* AvailabilityCondition(BoosterType type);

    static BoosterType ActiveBoosterType();

    static void TriggerOnBoosterUsed(BoosterType type);
    static void TriggerOnBoosterStateChanged(BoosterType type, BoosterButtonState oldState,
                                             BoosterButtonState newState);
    // The registered button's play has ended: it refreshes out of Playing.
    static void PlayFinished(BoosterType type);

    static engine::Sink<BoosterType, StateChange> OnBoosterStateChanged();
    static engine::Sink<BoosterType> OnBoosterUsed();
};

}  // namespace quorlin
