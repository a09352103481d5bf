#pragma once
#include "engine/Component.h"
#include "game/Game/EventManager.h"

namespace quorlin {

// The moves-left number of the game interface, with its idle and count-down clips.
class MovesText : public engine::Component {
protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnMovesUpdated(int moves);
    void Play(const char* clip);
};

}  // namespace quorlin
