#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "game/Modules/UI/BoosterPanel/BoosterController.h"

namespace quorlin {

// The popup of one framework booster: while enabled it opens when its
// booster becomes selected and closes when it stops being selected.
//
// Template: {"type": "BoosterPopup", "boosterType": 1}; the animator on the
// same object plays "BoosterPopupOpen" and "BoosterPopupClose".
class BoosterPopup : public engine::Component {
public:
    static constexpr const char* kOpenClip = "BoosterPopupOpen";
    static constexpr const char* kCloseClip = "BoosterPopupClose";

    BoosterType boosterType = BoosterType::None;

    void Deserialize(const nlohmann::json& json) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStateChanged(BoosterType type, BoosterController::StateChange change);
    engine::Event<BoosterType, BoosterController::StateChange>::Handle _stateChanged;
};

}  // namespace quorlin
