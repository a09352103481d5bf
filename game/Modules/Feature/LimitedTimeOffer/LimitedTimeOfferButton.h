#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/Modules/UI/ScreenType.h"

namespace quorlin {

// The menu's limited-time offer button: there only while the offer is
// active; opens the offer screen (source "menu") and goes a little after the
// screen closes with every offered bundle bought.
//   {"type": "LimitedTimeOfferButton", "hideDelayAfterEventEnd": 0.5}
class LimitedTimeOfferButton : public engine::Component {
public:
    void OnButtonClicked();
    void OnScreenHidden(ScreenType type);
    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float hideDelayAfterEventEnd = 0.5f;
    uint64_t _listener = 0;
    engine::Event<ScreenType>::Handle _screenClosed;
};

}  // namespace quorlin
