#pragma once
#include "engine/Component.h"

namespace quorlin {

// The level's top bar (level name, settings): it steps aside when the level is won.
class GameHudTop : public engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelSuccess();
    bool _listening = false;
};

}  // namespace quorlin
