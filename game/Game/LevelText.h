#pragma once
#include "engine/Component.h"

namespace quorlin {

// The level's name on the game interface ("Level 12"), in the colour of the
// level type's level-text material (texts here carry a colour, not a font material).
class LevelText : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnGameStarted();
    void Show();
};

}  // namespace quorlin
