/*
 * Runs the level-start panel as a chain of steps, each started by the end of the one before. Start
 * subscribes to the clip events and calls Init with the frozen grant; Init fills the slots and
 * plays the open clip. Its end event moves the visuals out, schedules their animations and then
 * the close clip, whose end event hides the panel. Where an animator state is missing, PlayState
 * calls the next step directly, so the chain still reaches its end.
 */
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterInGame.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterInGameVisualBase.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "WinStreakPreBoosterInGame";
constexpr const char* kOpen = "WinStreakPreBoosterInGameOpen";
constexpr const char* kClose = "WinStreakPreBoosterInGameClose";
}  // namespace

void WinStreakPreBoosterInGame::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    itemDelay = engine::TemplateFields::Float(data, "itemDelay", itemDelay, kContext);
    winStreakPreBoosterInGameRefs =
        ReadIndexedPaths(data, "winStreakPreBoosterInGameRefs", "index", "itemParents", kContext);
}

void WinStreakPreBoosterInGame::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["itemDelay"] = itemDelay;
    out["winStreakPreBoosterInGameRefs"] = WriteIndexedPaths(winStreakPreBoosterInGameRefs, "index", "itemParents");
}

// The subscriptions come before Init because Init starts the open clip, and the chain hangs on
// that clip's end event. They hold the panel weakly through WeakCall.
void WinStreakPreBoosterInGame::Start() {
    _clipEvents.push_back(engine::AnimationEvents::Subscribe(
        GetGameObject(), "OnOpenAnimationComplete",
        engine::WeakCall(this, [](WinStreakPreBoosterInGame& self, const engine::AnimationEvent&) {
            self.OnOpenAnimationComplete();
        })));
    _clipEvents.push_back(engine::AnimationEvents::Subscribe(
        GetGameObject(), "OnCloseAnimationComplete",
        engine::WeakCall(this, [](WinStreakPreBoosterInGame& self, const engine::AnimationEvent&) {
            self.OnCloseAnimationComplete();
        })));
    const std::vector<PreBoosterType> rewards = WinStreakPreBoosterHelper::GetLevelStartRewards();
    if (rewards.empty()) {
        GetGameObject()->SetActive(false);
        return;
    }
    Init(WinStreakPreBoosterHelper::GetLevelStartStage(), rewards);
}

// Pending calls include the visuals' start calls, which track the visual and not the panel;
// without this they would still fire after the panel is gone.
void WinStreakPreBoosterInGame::OnDestroy() {
    for (engine::DelayedCallHandle call : _calls) engine::DelayedCalls::Kill(call);
    _calls.clear();
}

void WinStreakPreBoosterInGame::Init(int stage, const std::vector<PreBoosterType>& rewards) {
    _rewards = rewards;
    GetGameObject()->SetActive(true);
    // Titles must be numbered from 0 without a gap: the loop ends at the first missing path, and
    // later ones would keep the state of the template. At stage 2 only "Stages/2" is active.
    for (int i = 0;; ++i) {
        engine::Transform* t = GetTransform()->Find(fmt::format("Stages/{}", i));
        if (!t) break;
        t->GetGameObject()->SetActive(i == stage);
    }
    const WinStreakPreBoosterInGameRef* ref = nullptr;
    for (const WinStreakPreBoosterInGameRef& r : winStreakPreBoosterInGameRefs)
        if (r.index == stage) {
            ref = &r;
            break;
        }
    // Reward i belongs to slot i of the stage. A skipped reward leaves its slot empty and does not
    // shift the following ones.
    for (size_t i = 0; i < rewards.size(); ++i) {
        const auto prefab = WinStreakPreBoosterHelper::GetPreBoosterPrefabs(rewards[i]);
        engine::Transform* parent = ref && i < ref->paths.size() ? GetTransform()->Find(ref->paths[i]) : nullptr;
        if (!prefab || !parent) {
            // The pre-booster is in the level all the same; only its look is missing.
            engine::Log::Warning(fmt::format("{}: no {} for {} at stage {}", kContext,
                                             prefab ? "slot" : "visual template", PreBoosterTypeName(rewards[i]),
                                             stage));
            continue;
        }
        engine::GameObject* item = engine::Templates::Instantiate(*prefab, parent);
        auto* visual = item->GetComponent<PreBoosterInGameVisualBase>();
        if (!visual) {
            engine::Log::Error(fmt::format("{}: the template {} has no pre-booster visual", kContext, *prefab));
            engine::GameObject::Destroy(item);
            continue;
        }
        // This list holds only visuals that exist, so it can be shorter than `rewards`; the timing
        // later counts by it, and a missing look makes no pause.
        _preBoosterInGameVisuals.emplace_back(visual);
    }
    PlayState(kOpen);
}

void WinStreakPreBoosterInGame::PlayState(const char* state) {
    auto* animator = GetComponent<engine::Animator>();
    if (animator && animator->HasState(state)) {
        animator->SetUnscaledTime(true);
        animator->Play(state);
        return;
    }
    // Without its clip the panel goes straight on, so it never stays up.
    engine::Log::Warning(fmt::format("{}: no animator state {}", kContext, state));
    // Compares pointers, not text, so callers have to pass kOpen or kClose themselves.
    if (state == kOpen)
        OnOpenAnimationComplete();
    else
        OnCloseAnimationComplete();
}

void WinStreakPreBoosterInGame::OnOpenAnimationComplete() {
    // Keeps a repeated end event from scheduling the visuals and the closing twice. The flag is
    // not reset, so a panel object goes through its opening once.
    if (_openComplete) return;
    _openComplete = true;
    engine::Transform* keep = GetTransform()->GetParent();
    for (size_t i = 0; i < _preBoosterInGameVisuals.size(); ++i) {
        PreBoosterInGameVisualBase* visual = _preBoosterInGameVisuals[i].Get();
        if (!visual) continue;
        // Out of the panel, so that closing it leaves the visuals playing.
        visual->GetTransform()->SetParent(keep, true);
        // The visual now lives outside the panel and may be destroyed before its turn; the tracked
        // reference then yields null and the call does nothing.
        engine::Tracked<PreBoosterInGameVisualBase> tracked(visual);
        // With itemDelay 0.3 and three visuals the calls fall at 0, 0.3 and 0.6 seconds.
        _calls.push_back(engine::DelayedCalls::Add(
            itemDelay * static_cast<double>(i),
            [tracked] {
                if (PreBoosterInGameVisualBase* v = tracked.Get()) v->PlayAnimation();
            },
            true));
    }
    // Closing waits one more step after the last visual has started: 0.9 seconds for three visuals
    // at 0.3. Without visuals the delay is 0.
    PlayCloseAnimation(itemDelay * static_cast<float>(_preBoosterInGameVisuals.size()));
}

void WinStreakPreBoosterInGame::PlayCloseAnimation(float delay) {
    _calls.push_back(engine::DelayedCalls::Add(
        delay, engine::WeakCall(this, [](WinStreakPreBoosterInGame& self) { self.PlayState(kClose); }), true));
}

void WinStreakPreBoosterInGame::OnCloseAnimationComplete() { GetGameObject()->SetActive(false); }

}  // namespace quorlin
