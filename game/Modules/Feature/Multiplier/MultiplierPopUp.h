#pragma once
#include <array>
#include <functional>
#include <string>

#include "game/Modules/Feature/Multiplier/X2Flight.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

enum class ScreenOpenType : int { Flow = 0, Button = 1 };

struct MultiplierPopUpParameters : BaseScreenParameters {
    MultiplierPopUpParameters(quorlin::ScreenOpenType type, std::function<void()> onComplete)
        : ScreenOpenType(type), OnComplete(std::move(onComplete)) {}
    // A pop-up that could not open still completes its caller.
    void OnScreenDropped() override {
        auto complete = std::move(OnComplete);
        OnComplete = nullptr;
        if (complete) complete();
    }
    quorlin::ScreenOpenType ScreenOpenType = quorlin::ScreenOpenType::Flow;
    std::function<void()> OnComplete;
};

// The x2 pop-up: 5 minutes of x2 for free once a local day, else 10
// minutes per rewarded advertisement. The claimed x2 flies to the gauge (or
// to the x2 button while x2 time is left) and counts once it lands.
// Parts by path: Popup/CancelButton, Popup/FreeButton, Popup/NonFreeButton,
// Popup/MultiplierList/Trophy (Image), Popup/MultiplierList/StarCollection,
// Popup/MultiplierList/SeasonalEvent, Popup/TutorialHand, Popup/IntroText,
// Popup/MultiplierLengthText, Popup/Collect (the flying x2's start),
// Popup/X2VisualUpdater; a CanvasGroup on its object.
//   {"type": "MultiplierPopUp", "leagueTrophySprites": [8 names], "collectTime": 0.8,
//    "collectPrefab": "Collect/FlyingX2"}
class MultiplierPopUp : public BaseScreen {
public:
    static constexpr const char* FreeText = "Level reward for events\nwill be multiplied by 2\nfor 5 minutes!";
    static constexpr const char* PaidText = "Level reward for events\nwill be multiplied by 2\nfor 10 minutes!";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnDroppedBySceneChange() override;
    void OnCancelClick();
    void OnClaimClick();
    bool IsGivingFree() const { return isGivingFree; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    void OnRewardedResult(int result);
    void PlayCollect(bool hasX2);
    void RunOnComplete();

    std::array<std::string, 8> leagueTrophySprites;
    X2Flight _flight;
    std::function<void()> OnComplete;
    bool isGivingFree = false;
    bool _collecting = false;
};

}  // namespace quorlin
