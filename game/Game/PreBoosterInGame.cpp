/*
 * Tells which pre-boosters a level started with and shows a banner for a spent one. Count adds the
 * win-streak rewards to the selection, while the banner asks only IsActive, so a streak reward
 * alone does not bring it up. PlayAnimation shows the banner and leaves a timer to hide it.
 */
#include "game/Game/PreBoosterInGame.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterHelper.h"

namespace quorlin {

bool PreBoosterInGame::IsActive(PreBoosterType type) {
    const auto selected = PreBoosterHelper::GetSelectedPreBoostersInGameScene();
    return std::find(selected.begin(), selected.end(), type) != selected.end();
}

int PreBoosterInGame::Count(PreBoosterType type) {
    const auto streak = WinStreakPreBoosterHelper::GetLevelStartRewards();
    // One spent and two from the streak give 3; the spent part is never more than 1.
    return (IsActive(type) ? 1 : 0) + static_cast<int>(std::count(streak.begin(), streak.end(), type));
}

void PreBoosterInGameVisual::Deserialize(const nlohmann::json& data) {
    _type = PreBoosterTypeField(data, "PreBoosterInGameVisual", _type);
}

void PreBoosterInGameVisual::Serialize(nlohmann::json& out) const { out["preBoosterType"] = static_cast<int>(_type); }

engine::GameObject* PreBoosterInGameVisual::Banner() const {
    engine::Transform* t = GetTransform()->Find("Banner");
    return t ? t->GetGameObject() : nullptr;
}

bool PreBoosterInGameVisual::isShown() const {
    engine::GameObject* banner = Banner();
    return banner && banner->ActiveSelf();
}

void PreBoosterInGameVisual::Start() {
    // Hidden first, so a template saved with the banner on stays quiet when the pre-booster was
    // not spent.
    if (engine::GameObject* banner = Banner()) banner->SetActive(false);
    if (PreBoosterInGame::IsActive(_type)) PlayAnimation();
}

void PreBoosterInGameVisual::OnDestroy() { engine::DelayedCalls::Kill(_hide); }

void PreBoosterInGameVisual::PlayAnimation() {
    engine::GameObject* banner = Banner();
    if (!banner) return;
    banner->SetActive(true);
    if (auto* animator = GetComponent<engine::Animator>(); animator && animator->HasState("PreBoosterInGameAppear"))
        animator->Play("PreBoosterInGameAppear");
    // A repeated call drops the old timer, so the banner stays for the full time from the latest
    // call.
    engine::DelayedCalls::Kill(_hide);
    _hide = engine::DelayedCalls::Add(kShownSeconds, engine::WeakCall(this, [](PreBoosterInGameVisual& self) {
                                          if (engine::GameObject* b = self.Banner()) b->SetActive(false);
                                      }));
}

}  // namespace quorlin
