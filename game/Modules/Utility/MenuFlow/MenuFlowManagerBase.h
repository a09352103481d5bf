#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// Runs the menu's flow items one after another every time the Menu scene
// loads: features show their pop-ups and animations in a fixed order while a
// full-screen blocker ("FlowInputBlockerCanvas") keeps the menu from taking
// input; the blocker goes when the EnableInputFlowItem has run. The flow has
// no time-out: it moves on only through the items' completions. A completion
// of an item that is no longer the current one (a late, a repeated or an
// earlier flow's) changes nothing.
class MenuFlowManagerBase {
public:
    // Real seconds between the scene load and the first item.
    static constexpr float FlowStartDelay = 0.4f;

    // Start-up hook before the first scene loads: the manager follows the
    // scene handler's loads from then on.
    static void Initialize();
    // The menu was entered from a won level (scene parameter "AfterWin"),
    // outside challenge mode.
    static bool IsAfterWin();
    // Starts a flow over these items (a Menu load passes the inventory's
    // list): the blocker goes up now, the first item runs after
    // FlowStartDelay. A flow still running is dropped.
    static void StartFlow(std::vector<std::shared_ptr<IFlowItem>> items);
    // Drops the running flow and its blocker.
    static void EndFlow(bool forced);

    static bool IsFlowInProgress();
    static int GetFlowIndex();
    static size_t GetFlowItemCount();
    // Whether this flow's input blocker is up.
    static bool IsInputBlocked();

    // A flow started (the blocker is up) / the menu takes input again.
    static engine::Sink<> OnFlowStarted();
    static engine::Sink<> OnFlowInputEnable();
};

}  // namespace quorlin
