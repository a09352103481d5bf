#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {

class HyperChargeProgressVisual;

// The saga map's hypercharge button: gone while hypercharge is disabled;
// otherwise it shows the charge and opens the information screen. When the
// menu flow asks, its charge visual animates the new charge and reports the
// end back to the flow.
//   {"type": "HyperChargeButton", "progressVisual": path of the HyperChargeProgressVisual}
// (its NuboButton on the same object).
class HyperChargeButton : public engine::Component {
public:
    void OnButtonClicked();
    void OnProgressAnimationStart();
    HyperChargeProgressVisual* ProgressVisual() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::ChildRef<HyperChargeProgressVisual> progressVisual;
    NuboButton::ListenerId _listener{};
    bool _bound = false;
    engine::Event<>::Handle _animationStart;
};

}  // namespace quorlin
