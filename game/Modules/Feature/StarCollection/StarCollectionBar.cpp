/*
 * Plays the last addition's stars into the menu's progress bar and hands the rewards they earned
 * to the reward screen. Awake picks the way for a pending addition: it registers the flying
 * collectible, or hands the gain over at once. Start draws the state before the addition, the
 * first arrival starts a tween sequence over the steps from old to new, and its end calls
 * FinishGain. Two gain flags keep FinishGain and OnDestroy from both handing over a registered
 * gain. The size of the addition is held by StarCollectionHelper, not here.
 */
#include "game/Modules/Feature/StarCollection/StarCollectionBar.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"
#include "game/Modules/Feature/StarCollection/StarCollectionIntroScreen.h"
#include "game/Modules/Feature/StarCollection/StarCollectionScreen.h"
#include "game/Modules/Feature/StarCollection/StarCollectionStepView.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Collectible/CollectibleHelper.h"
#include "game/Modules/Utility/Collectible/CurrencyCollectible.h"
#include "game/Modules/Utils/HapticManager.h"

namespace quorlin {
namespace {
using H = StarCollectionHelper;
constexpr const char* kContext = "StarCollectionBar";

struct State {
    engine::Tracked<StarCollectionBar> current;
};
State& S() { return engine::StaticState<State>::Get(); }

std::string ProgressText(int progress, int target) { return std::to_string(progress) + "/" + std::to_string(target); }
}  // namespace

StarCollectionBar* StarCollectionBar::Current() { return S().current.Get(); }

void StarCollectionBar::HandOverGain() {
    if (!H::CollectibleExists()) return;
    // The rewards are read before the reset, because they are worked out from the gap between the
    // progress before and after the addition. Once the addition is zeroed, the list would be
    // empty.
    if (H::IsRewardWon()) RewardScreenHelper::SetRewardData(RewardScreenType::StarCollection, H::GetEarnedRewardData());
    H::ResetLastAddedProgress();
}

void StarCollectionBar::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    using F = engine::TemplateFields;
    fillDuration = F::Float(data, "fillDuration", fillDuration, kContext);
    changeRewardAnimationScaleUpDuration =
        F::Float(data, "changeRewardAnimationScaleUpDuration", changeRewardAnimationScaleUpDuration, kContext);
    changeRewardAnimationScaleDownDuration =
        F::Float(data, "changeRewardAnimationScaleDownDuration", changeRewardAnimationScaleDownDuration, kContext);
    fillCurve = CurvedCollectExtensions::ReadCurve(data, "fillCurve", fillCurve, kContext);
}

void StarCollectionBar::Awake() {
    S().current = engine::Tracked<StarCollectionBar>(this);
    if (engine::Transform* v = GetTransform()->Find("Visuals")) visuals = v->GetGameObject();
    slider = ChildComponent<engine::Slider>(*this, "Visuals/Slider");
    sliderText = ChildComponent<engine::Text>(*this, "Visuals/SliderText");
    rewardImage = ChildComponent<engine::Image>(*this, "Visuals/Reward/Image");
    rewardText = ChildComponent<engine::Text>(*this, "Visuals/Reward/Text");
    timeText = ChildComponent<engine::Text>(*this, "Visuals/TimeText");
    button = ChildComponent<NuboButton>(*this, "Visuals");
    collectible = ChildComponent<CurrencyCollectible>(*this, "Collectible");

    if (!H::CollectibleExists()) return;
    CurrencyCollectible* c = collectible.Get();
    // Only a shown bar can receive the stars; otherwise what they earned goes
    // straight to the reward screen.
    if (!c || !H::IsBarActive() || H::GetPersistedData().Id == 0) {
        // _gainRegistered stays false on this path, so OnDestroy does not take the gain for a fill
        // cut short.
        HandOverGain();
        return;
    }
    if (engine::Transform* star = GetTransform()->Find("Visuals/Star"))
        c->_targetRect = star->GetGameObject()->GetRectTransform();
    CollectibleHelper::RegisterCollectible(c);
    c->SetCollectibleAmount(H::GetLastAddedProgress());
    c->RegisterToSingleComplete(engine::WeakCall(this, &StarCollectionBar::PlayProgressAnimation));
    // The "+amount" shows while the stars fly.
    c->RegisterToSequenceComplete([flying = engine::Tracked<CurrencyCollectible>(c)] {
        if (CurrencyCollectible* stars = flying.Get())
            if (engine::Text* t = stars->collectibleAmountText.Get()) t->SetText("");
    });
    _gainRegistered = true;
}

void StarCollectionBar::Start() { Prepare(); }

bool StarCollectionBar::IsVisualsShown() const {
    engine::GameObject* v = visuals.Get();
    return v && v->ActiveSelf();
}

float StarCollectionBar::SliderValue() const {
    engine::Slider* s = slider.Get();
    return s ? s->GetValue() : 0.0f;
}

const std::string& StarCollectionBar::SliderText() const {
    static const std::string none;
    engine::Text* t = sliderText.Get();
    return t ? t->GetText() : none;
}

void StarCollectionBar::ShowStep(int stepIndex) {
    StarCollectionStepView::ShowReward(rewardImage.Get(), rewardText.Get(), stepIndex);
}

// Draws the bar as it stood before the last addition, which is where the fill starts. With no
// addition pending, before and after are the same and this is the current state.
void StarCollectionBar::Prepare() {
    engine::GameObject* v = visuals.Get();
    if (!H::IsBarActive() || H::GetPersistedData().Id == 0) {
        if (v) v->SetActive(false);
        _timeRunning = false;
        return;
    }
    if (v) v->SetActive(true);
    const int step = H::GetStepDataIndex(true);
    if (NuboButton* b = button.Get()) {
        // Prepare is public and may run again; a listener left from an earlier call would open the
        // screen a second time on one tap.
        b->ClearListeners();
        b->AddListener(engine::WeakCall(this, &StarCollectionBar::OnClicked));
    }
    StarCollectionStepView::ShowProgress(sliderText.Get(), slider.Get(), step, true);
    ShowStep(step);
    _timeRunning = true;
    _timer = {};
    UpdateTime();
}

void StarCollectionBar::OnClicked() {
    // Without a completion: the menu flow is not waiting on these.
    if (H::IsEventFinished())
        ScreenManager::ShowScreen(ScreenType::StarCollectionIntroScreen,
                                  std::make_shared<StarCollectionIntroParameters>());
    else
        ScreenManager::ShowScreen(ScreenType::StarCollectionScreen, std::make_shared<StarCollectionParameters>());
}

void StarCollectionBar::Update() {
    if (_timeRunning && _timer.Tick()) UpdateTime();
}

void StarCollectionBar::UpdateTime() {
    if (engine::Text* t = timeText.Get()) t->SetText(H::GetRemainingTimeString());
}

void StarCollectionBar::PlayProgressAnimation() {
    // The collectible can report more than one arrival. Only the first starts the fill; a second
    // sequence would move the same slider against it.
    if (_isAnimStarted) return;
    _isAnimStarted = true;
    // a is the step before the addition, b the step after it. With targets 10 and 20, going from 8
    // to 15 gives a = 0, pa = 8, b = 1 and pb = 5.
    const int a = H::GetStepDataIndex(true);
    const int b = H::GetStepDataIndex(false);
    const int pa = std::clamp(H::GetProgressInStep(a, true), 0, H::GetStepTarget(a));
    const int pb = H::GetProgressInStep(b, false);
    const int last = H::GetCollectionLength() - 1;
    _sequence = engine::Tweens::NewSequence();
    _sequence.SetTarget(this);
    float t = 0;
    if (a == b) {
        t = AddFillAnimationToSeq(_sequence, t, a, pa, pb, H::GetStepTarget(a));
    } else {
        // The old step fills to its end, steps between run from 0 to full, and the new one runs
        // from 0 to pb: 8 to 10, then 0 to 5 in the example. For a completed collection b is one
        // past the last index, so the last step fills up too.
        for (int i = a; i <= b && i <= last; ++i) {
            const int target = H::GetStepTarget(i);
            const int from = i == a ? pa : 0;
            const int to = i == b ? pb : target;
            t = AddFillAnimationToSeq(_sequence, t, i, from, to, target);
        }
    }
    // The wait after the final reward change holds no tween, so the sequence could end before t.
    // Padding it makes FinishGain come after that wait: with the default times a completed step
    // takes 1 + 0.5 + 0.5 = 2 seconds.
    _sequence.AppendInterval(std::max(0.0f, t - _sequence.Duration(false)));
    _sequence.OnComplete(engine::WeakCall(this, &StarCollectionBar::FinishGain));
}

float StarCollectionBar::AddFillAnimationToSeq(engine::Sequence& sequence, float t, int stepIndex, int progressStart,
                                               int progressEnd, int targetEnd) {
    // GetStepTarget answers 0 for an index outside the steps. Such a step takes no time, and the
    // divisions below never see a zero.
    if (targetEnd <= 0) return t;
    const float target = static_cast<float>(targetEnd);
    engine::Tracked<engine::Slider> s = slider;
    engine::Tracked<engine::Text> text = sliderText;
    // The slider may still stand at full from the step before, so it is first put to this step's
    // start. A fill from 0 to 0, after a target was met exactly, keeps its time but makes no
    // sound.
    sequence.InsertCallback(t, [s, progressStart, progressEnd, target]() {
        if (engine::Slider* bar = s.Get()) bar->SetValueWithoutNotify(static_cast<float>(progressStart) / target);
        if (progressStart != progressEnd) AudioManager::PlayAudio(AudioType::StarCollectionBarProgress);
    });
    sequence.Insert(
        t, engine::Tweens::Virtual(static_cast<float>(progressStart), static_cast<float>(progressEnd), fillDuration,
                                   [s, text, target, targetEnd](float v) {
                                       if (engine::Slider* bar = s.Get()) bar->SetValueWithoutNotify(v / target);
                                       // The cast drops the fraction, so the label shows whole
                                       // stars while the slider moves smoothly.
                                       if (engine::Text* label = text.Get())
                                           label->SetText(ProgressText(static_cast<int>(v), targetEnd));
                                   })
               .SetEase(fillCurve));
    t += fillDuration;
    // A filled step changes the reward. The image jumps to 1.3 times its size, and after the up
    // time the next reward appears at normal size. Both durations are waits between jumps, not
    // tweens.
    if (progressEnd == targetEnd) {
        engine::Tracked<engine::Image> image = rewardImage;
        sequence.InsertCallback(t, [image] {
            AudioManager::PlayAudio(AudioType::StarCollectionBarSuccess);
            if (engine::Image* i = image.Get()) i->GetTransform()->SetLocalScale({1.3f, 1.3f, 1});
        });
        t += changeRewardAnimationScaleUpDuration;
        sequence.InsertCallback(t, engine::WeakCall(this, [stepIndex, image](StarCollectionBar& self) {
                                    HapticManager::Play(HapticType::Medium_Intensity);
                                    // Past the last step there is no data, and the reward just won
                                    // stays in place.
                                    if (H::GetStepData(stepIndex + 1)) self.ShowStep(stepIndex + 1);
                                    if (engine::Image* i = image.Get()) i->GetTransform()->SetLocalScale({1, 1, 1});
                                }));
        t += changeRewardAnimationScaleDownDuration;
    }
    return t;
}

void StarCollectionBar::FinishGain() {
    if (_gainFinished) return;
    _gainFinished = true;
    const bool completed = H::IsEventCompleted(false);
    // The reward data has to be in place before the collectible unregisters below, since the flow
    // may then move on to the reward screen.
    HandOverGain();
    if (completed)
        if (engine::GameObject* v = visuals.Get()) v->SetActive(false);
    // The last collectible to leave lets the menu flow go on.
    CollectibleHelper::UnregisterCollectible(collectible.Get());
}

void StarCollectionBar::OnDestroy() {
    // A fill cut short (the scene left, the bar gone) still hands its rewards over.
    if (_gainRegistered && !_gainFinished) {
        _gainFinished = true;
        HandOverGain();
    }
    // Matches SetTarget(this) in PlayProgressAnimation, so the sequence ends with the bar.
    engine::Tweens::Kill(this);
}

}  // namespace quorlin
