#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

// The base of every screen and popup. ScreenManager::ShowScreen opens it;
// it closes itself with HideScreen (overrides call the base operation).
class BaseScreen : public engine::Component {
public:
    int BaseSortingOrder = 0;  // the drawing order of its last opening
    bool isScreenActive = false;

    // Runs before Prepare at the first opening of this instance.
    virtual void PrepareOnce() {}
    // Runs at every opening; screens read their own parameters class.
    virtual void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters);
    virtual void HideScreen() { HideScreen(std::string()); }
    // Deactivates the screen and reports the closing with `source` as its close type.
    virtual void HideScreen(const std::string& source);
    // The scene this open screen belongs to is being unloaded: the screen
    // goes without a closing. Screens holding a caller's completion run or
    // drop it here.
    virtual void OnDroppedBySceneChange() {}
};

}  // namespace quorlin
