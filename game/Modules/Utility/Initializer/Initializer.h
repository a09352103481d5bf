#pragma once
#include <functional>

#include "engine/Event.h"
#include "game/Modules/Utility/Initializer/InitializableItem.h"
#include "game/Modules/Utility/Initializer/InitializableType.h"
#include "game/Modules/Utility/Initializer/InitializationMode.h"
#include "game/Modules/Utility/Initializer/InitializationStatus.h"

namespace quorlin {

// The start-up scheduler. Start-up hooks register items; Initialize (called by
// the loading controller) starts every item whose awaited types have
// completed, in registration order, and each completion releases the items
// waiting for it. All start-up order of the program lives in the awaited types.
// There are no time-outs here: an item decides itself when it is done.
class Initializer {
public:
    // Only from start-up hooks, before Initialize. No duplicate check.
    static void AddToInitializables(InitializableItem item);

    // Starts the graph; `callback` runs once when every item has completed.
    static void Initialize(std::function<void()> callback);
    // Runs once when every item that holds the loading screen has completed.
    // Set before Initialize.
    static void RegisterHolderInitializationComplete(std::function<void()> action);

    // Loading progress 0..1 over the holding items that have started.
    static engine::Sink<float> OnInitializerProgress();

    // Runs `action` when `type` completes; an action added after that never runs.
    static void RegisterInitializationCompleteCallback(InitializableType type, std::function<void()> action);

    // NotStarted for a type that no item registers.
    static InitializationStatus GetInitializationStatus(InitializableType type);
    static bool IsInitCompleted(InitializableType type);

    // Holds the loading screen once the attribution value is stored, so a
    // first start is not kept waiting by items that need it.
    static InitializationMode GetInitializationModeForDynamics();

    // Diagnostics for the debug console; the start-up road never calls them.
    static void LogInitializables();
    static void LogInitializationStatuses();
};

}  // namespace quorlin
