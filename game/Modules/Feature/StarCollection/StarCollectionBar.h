#pragma once
#include <functional>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "game/Modules/Feature/StarCollection/StarCollectionStepView.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace quorlin {

class CurrencyCollectible;
class NuboButton;

// The star collection's bar in the menu: the current step's progress, its
// reward and the time left. After a won level its collectible flies the
// level's stars to the bar, which then fills step by step (the state before
// the addition until then); the rewards the addition earned go to the
// reward screen of the star collection, which the menu flow shows next.
// Hidden before the first event was started and once the collection was
// complete before the last addition. Parts by path: "Visuals" (shown while
// active, its NuboButton opens the intro of a finished event or the
// collection screen), "Visuals/Slider", "Visuals/SliderText",
// "Visuals/Reward/Image", "Visuals/Reward/Text", "Visuals/TimeText",
// "Visuals/Star" (where the stars land), "Collectible" (CurrencyCollectible).
//   {"type": "StarCollectionBar", "fillDuration": 1, "changeRewardAnimationScaleUpDuration": 0.5,
//    "changeRewardAnimationScaleDownDuration": 0.5, "fillCurve": [...]}
class StarCollectionBar : public engine::Component {
public:
    // The bar of the loaded menu; null when there is none.
    static StarCollectionBar* Current();
    // The last addition's earned rewards go to the reward screen, and the
    // addition counts as shown. For a gain whose fill never ran or was cut
    // short (no bar, the bar gone, the flight lost): nothing earned is lost.
    static void HandOverGain();

    void Prepare();
    void PlayProgressAnimation();
    // Adds one step's fill at time t and answers the time after it.
    float AddFillAnimationToSeq(engine::Sequence& sequence, float t, int stepIndex, int progressStart, int progressEnd,
                                int targetEnd);
    void UpdateTime();

    bool IsVisualsShown() const;
    bool IsAnimationStarted() const { return _isAnimStarted; }
    float SliderValue() const;
    const std::string& SliderText() const;
    CurrencyCollectible* Collectible() const { return collectible.Get(); }

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FinishGain();
    void ShowStep(int stepIndex);
    void OnClicked();

    engine::Tracked<engine::GameObject> visuals;
    engine::Tracked<engine::Slider> slider;
    engine::Tracked<engine::Text> sliderText;
    engine::Tracked<engine::Image> rewardImage;
    engine::Tracked<engine::Text> rewardText;
    engine::Tracked<engine::Text> timeText;
    engine::Tracked<CurrencyCollectible> collectible;
    engine::Tracked<NuboButton> button;
    float fillDuration = 1;
    float changeRewardAnimationScaleUpDuration = 0.5f;
    float changeRewardAnimationScaleDownDuration = 0.5f;
    engine::AnimationCurve fillCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool _isAnimStarted = false;
    bool _gainRegistered = false;
    bool _gainFinished = false;
    bool _timeRunning = false;
    StarCollectionStepView::SecondTimer _timer;
    engine::Sequence _sequence;
};

}  // namespace quorlin
