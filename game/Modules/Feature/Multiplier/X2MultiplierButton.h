#pragma once
#include <optional>

#include "game/Modules/Feature/NuboFeature/BaseNuboFeatureSagaButton.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {

// The x2 button on the saga map: opens the x2 pop-up, shows whether x2 time
// is running (its animator's idle, appear, disappear and hit states) and,
// while x2 time is landed, hands the gauge its factor of 2 at the start.
// Parts by path: "Visuals", "Visuals/X2VisualUpdater"; an Animator on its object
// (optional).
class X2MultiplierButton : public BaseNuboFeatureSagaButton {
public:
    NuboFeature GetFeature() const override { return NuboFeature::X2Multiplier; }
    void OnClick() override;
    void Prepare(bool isFeatureEnabled) override;
    void UpdateButtonVisuals(bool isFeatureEnabled) override;
    void PlayAppearAnimation() override;
    using BaseNuboFeatureSagaButton::UpdateButtonVisuals;

    // Sends the button's token (part "Visuals/Collectible") with the factor 2
    // to the gauge while no x2 time is landed; nothing calls it.
    void TakeX2Multiplier();
    bool IsIntro() const { return isIntro; }
    void OnCollectEnd() { isIntro = false; }
    // The state its animator was last asked for.
    const std::string& LastAnimation() const { return _lastAnimation; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnX2Amount(int newAmount);
    void Play(const std::string& state);

    std::optional<int> _lastAmount;
    bool isIntro = false;
    bool isActive = false;
    std::string _lastAnimation;
    InventoryHelper::TrackerHandle _tracker;
};

}  // namespace quorlin
