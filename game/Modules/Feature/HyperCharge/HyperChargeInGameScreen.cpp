/*
 * Prepare sets up separate timelines: a fade that hides the screen, a sequence that strikes the
 * targets in order, and a late clean-up of the bolts. The opener's completion is held in one field
 * and runs once, whether the last strike, a new opening, a scene change or destruction gets there
 * first. The tweens made here carry the screen as their target, so one Kill stops them together.
 * The screen keeps the list of bolts, which can outlast the fade but not the screen itself.
 */
#include "game/Modules/Feature/HyperCharge/HyperChargeInGameScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/HyperCharge/DirectionalLightning.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "HyperChargeInGameScreen";
}

void HyperChargeInGameScreen::Deserialize(const nlohmann::json& data) {
    BaseScreen::Deserialize(data);
    using F = engine::TemplateFields;
    // Cleared so that a second read replaces the list; entries that are not strings are skipped.
    directionalLightningPrefabs.clear();
    if (const auto it = data.find("directionalLightningPrefabs"); it != data.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) directionalLightningPrefabs.push_back(path.get<std::string>());
    lightningStartXMinValue = F::Float(data, "lightningStartXMinValue", lightningStartXMinValue, kContext);
    lightningStartXMaxValue = F::Float(data, "lightningStartXMaxValue", lightningStartXMaxValue, kContext);
    lightningStartYMinValue = F::Float(data, "lightningStartYMinValue", lightningStartYMinValue, kContext);
    lightningStartYMaxValue = F::Float(data, "lightningStartYMaxValue", lightningStartYMaxValue, kContext);
    lightningStartZValue = F::Float(data, "lightningStartZValue", lightningStartZValue, kContext);
    lightningStartDelay = F::Float(data, "lightningStartDelay", lightningStartDelay, kContext);
    lightningInterval = F::Float(data, "lightningInterval", lightningInterval, kContext);
    hideScreenDuration = F::Float(data, "hideScreenDuration", hideScreenDuration, kContext);
    hideScreenDelay = F::Float(data, "hideScreenDelay", hideScreenDelay, kContext);
}

void HyperChargeInGameScreen::Serialize(nlohmann::json& out) const {
    BaseScreen::Serialize(out);
    out["directionalLightningPrefabs"] = directionalLightningPrefabs;
    out["lightningStartXMinValue"] = lightningStartXMinValue;
    out["lightningStartXMaxValue"] = lightningStartXMaxValue;
    out["lightningStartYMinValue"] = lightningStartYMinValue;
    out["lightningStartYMaxValue"] = lightningStartYMaxValue;
    out["lightningStartZValue"] = lightningStartZValue;
    out["lightningStartDelay"] = lightningStartDelay;
    out["lightningInterval"] = lightningInterval;
    out["hideScreenDuration"] = hideScreenDuration;
    out["hideScreenDelay"] = hideScreenDelay;
}

void HyperChargeInGameScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    isScreenActive = true;
    auto* own = dynamic_cast<HyperChargeInGameScreenParameters*>(parameters.get());
    // Null and parameters of another type both end here; the screen hides at once and starts no
    // tween.
    if (!own) {
        engine::Log::Error("HyperChargeInGameScreen needs HyperChargeInGameScreenParameters");
        if (parameters) parameters->OnScreenDropped();
        HideScreen();
        return;
    }
    // A completion of an earlier opening still waiting runs now, once.
    RunComplete();
    _onComplete = std::move(own->onComplete);
    // Emptied explicitly, so a later OnScreenDropped on the same parameters cannot run the
    // completion again.
    own->onComplete = nullptr;
    AudioManager::PlayAudio(AudioType::HyperchargeInGameScreenOpen);

    // Stops the fade and strikes of an earlier opening. Its bolt clean-up may stop too, but those
    // bolts stay in the list for the next DestroyBolts.
    engine::Tweens::Kill(this);
    if (auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(1);
        engine::Tweens::Fade(group, 0.0f, hideScreenDuration)
            .SetDelay(hideScreenDelay)
            .SetTarget(this)
            .OnComplete(engine::WeakCall(this, [](HyperChargeInGameScreen& self) { self.HideScreen(); }));
    } else {
        // Without a group the screen hides at the same moment, 0.5 + 0.2 = 0.7 seconds with the
        // defaults.
        engine::Tweens::DelayedCall(hideScreenDelay + hideScreenDuration,
                                    engine::WeakCall(this, [](HyperChargeInGameScreen& self) { self.HideScreen(); }),
                                    false)
            .SetTarget(this);
    }

    if (own->targetPositionItems.empty()) {
        // With no targets the completion still waits for the time of a first strike instead of
        // running inside Prepare.
        engine::Tweens::DelayedCall(lightningStartDelay, engine::WeakCall(this, &HyperChargeInGameScreen::RunComplete),
                                    false)
            .SetTarget(this);
        return;
    }
    // A full interval precedes each strike, so one is taken off the lead: 0.5 - 0.3 = 0.2, which
    // puts strikes at 0.5, 0.8 and 1.1 seconds. With a delay shorter than the interval the lead is
    // 0 and the first strike comes after one interval.
    const float leading = lightningStartDelay - lightningInterval;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.AppendInterval(std::isnan(leading) || leading < 0 ? 0.0f : leading);
    const bool is2D = own->is2D;
    for (const HyperChargeTargetPositionItem& item : own->targetPositionItems) {
        sequence.AppendInterval(lightningInterval);
        // The item is copied into the callback, since the parameters need not live until the
        // strike.
        sequence.AppendCallback(
            engine::WeakCall(this, [item, is2D](HyperChargeInGameScreen& self) { self.Strike(item, is2D); }));
    }
    sequence.AppendCallback(engine::WeakCall(this, [](HyperChargeInGameScreen& self) {
        // Runs right after the last strike. The clean-up is a tween of its own, so the completion
        // does not wait the 2 seconds.
        engine::Tweens::DelayedCall(BoltLifetimeAfterSequence,
                                    engine::WeakCall(&self, &HyperChargeInGameScreen::DestroyBolts), false)
            .SetTarget(&self);
        self.RunComplete();
    }));
    sequence.SetTarget(this);
}

void HyperChargeInGameScreen::Strike(const HyperChargeTargetPositionItem& item, bool is2D) {
    if (item.callback) item.callback();
    engine::Vector3 target = item.targetPosition;
    if (is2D) target.z = lightningStartZValue;
    for (const std::string& path : directionalLightningPrefabs) {
        engine::GameObject* bolt = engine::Templates::Instantiate(path);
        if (!bolt) continue;
        // Listed before the component check, so a bolt without DirectionalLightning is destroyed
        // with the others.
        _bolts.emplace_back(bolt);
        auto* lightning = bolt->GetComponent<DirectionalLightning>();
        if (!lightning) {
            engine::Log::Error("HyperChargeInGameScreen: " + path + " has no DirectionalLightning");
            continue;
        }
        // Each template gets its own random start, so several bolts meet at one target.
        const engine::Vector3 start{engine::Random::Range(lightningStartXMinValue, lightningStartXMaxValue),
                                    engine::Random::Range(lightningStartYMinValue, lightningStartYMaxValue),
                                    lightningStartZValue};
        lightning->MoveTween(start, target, nullptr);
    }
}

void HyperChargeInGameScreen::DestroyBolts() {
    for (auto& bolt : _bolts)
        if (engine::GameObject* object = bolt.Get()) engine::GameObject::Destroy(object);
    _bolts.clear();
}

size_t HyperChargeInGameScreen::BoltCount() const {
    return static_cast<size_t>(
        std::count_if(_bolts.begin(), _bolts.end(), [](const auto& bolt) { return bolt.Get() != nullptr; }));
}

void HyperChargeInGameScreen::RunComplete() {
    // Taken out before the call, so a completion that leads back here finds nothing to run.
    auto complete = std::move(_onComplete);
    _onComplete = nullptr;
    if (complete) complete();
}

void HyperChargeInGameScreen::OnDroppedBySceneChange() {
    // Killed first, so no strike of the sequence can add bolts after the list is emptied. The
    // completion still runs, or its opener would wait for ever.
    engine::Tweens::Kill(this);
    DestroyBolts();
    RunComplete();
}

void HyperChargeInGameScreen::OnDestroy() {
    engine::Tweens::Kill(this);
    DestroyBolts();
    RunComplete();
}

}  // namespace quorlin
