#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ChildRef.h"
#include "engine/Tween.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPResultType.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BaseScreenParameters.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace quorlin {

class NuboButton;
class SeasonalEventScreenItem;

class SeasonalEventScreenParameters : public BaseScreenParameters {
public:
    bool IsFromFlow = false;  // opened by the menu flow: the bar and the stages animate
    std::function<void()> OnComplete;
    void OnScreenDropped() override {
        auto complete = std::move(OnComplete);
        OnComplete = nullptr;
        if (complete) complete();
    }
};

// The seasonal event's screen (one class for both forms' screens): the
// progress bar with the two stages at their thresholds, the info text and
// the offer's buy button, shown from the first stage on.
//   {"type": "SeasonalEventScreen", "fill": "Panel/Bar/Fill", "progressText": "Panel/Bar/Text",
//    "closeButton": "Panel/CloseButton", "IapButton": "Panel/BuyButton",
//    "disabledIAPButton": "Panel/BuyButtonDisabled", "items": ["Panel/Bar/Items/Item1", ...],
//    "infoText": "Panel/Info", "tooltipText1": "...", "tooltipText2": "...",
//    "atLeastHexCode": "#FFD95A", "SliderFillDuration": 1.2}
class SeasonalEventScreen : public BaseScreen {
public:
    static constexpr const char* FullText = "FULL";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    using BaseScreen::HideScreen;
    void HideScreen(const std::string& source) override;
    void OnDroppedBySceneChange() override;
    void IAPClick();
    void CloseClick();

    bool ShouldPlayAnimations() const { return shouldPlayAnimations; }
    SeasonalEventScreenItem* Item(size_t index) const;

    void Deserialize(const nlohmann::json& data) override;

protected:
    void OnDestroy() override;

private:
    void PrepareInfoItems();
    void UpdateProgressVisual();
    void OnPurchaseResult(IAPResultType result);
    void SetProgressText(int shown, int total);
    void RunOnComplete();

    engine::ChildRef<engine::Image> fill;
    engine::ChildRef<engine::Text> progressText;
    engine::ChildRef<NuboButton> closeButton;
    std::string IapButton, disabledIAPButton;
    std::vector<engine::ChildRef<SeasonalEventScreenItem>> Items;
    engine::ChildRef<engine::Text> infoText, tooltipText1, tooltipText2;
    std::string atLeastHexCode = "#FFD95A";
    float SliderFillDuration = 1.2f;
    std::function<void()> onComplete;
    bool shouldPlayAnimations = false;
    int _unlockedDuringCount = 0;
    uint64_t _closeListener = 0, _buyListener = 0;
};

}  // namespace quorlin
