#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector2.h"

namespace quorlin {

// Keeps a framework booster panel above the advertising banner: shown only in
// a normal game with in-level boosters switched on ("InGameBoosterEnabled")
// from their opening level ("InGameBoosterOpenLevel"), and lifted by the
// banner's height unless the player owns no-ads; a no-ads purchase brings it
// back down.
class BoosterPanelPositionFixer : public engine::Component {
protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Place();

    engine::Vector2 _recorded;
    engine::Event<>::Handle _noAds;
};

}  // namespace quorlin
