/*
 * Decides at start whether a booster panel is shown and, if so, places it above the banner. Awake
 * records the panel's own position first; Start then hides the panel or subscribes to the no-ads
 * purchase, and Place computes the position from that record.
 */
#include "game/Modules/UI/BoosterPanel/BoosterPanelPositionFixer.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "game/Game/GameControllerData.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
// The banner offset is given in a canvas 2688 units high; this interface's is 1920.
constexpr float kBannerToCanvas = 1920.0f / 2688.0f;
}  // namespace

void BoosterPanelPositionFixer::Awake() {
    if (engine::RectTransform* rect = GetGameObject()->GetRectTransform()) _recorded = rect->GetAnchoredPosition();
}

void BoosterPanelPositionFixer::Start() {
    const bool shown = GameControllerData::ActiveGameType() == GameType::Normal &&
                       ConfigSystem::GetBool(ConfigKey::InGameBoosterEnabled) &&
                       LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKey::InGameBoosterOpenLevel);
    if (!shown) {
        GetGameObject()->SetActive(false);
        // Returning here leaves a hidden panel without a subscription or an offset.
        return;
    }
    _noAds = AdManagerAdapter::SubscribeOnNoAdSuccess(
        engine::WeakCall(this, [](BoosterPanelPositionFixer& self) { self.Place(); }));
    if (!AdManagerAdapter::IsNoAd() && ConfigSystem::GetBool(ConfigKey::BannerEnabled)) Place();
}

// Adds the offset to the recorded position, not the current one, so repeated calls do not add up.
// A banner offset of 168 becomes 168 * 1920 / 2688 = 120 units.
void BoosterPanelPositionFixer::Place() {
    if (engine::RectTransform* rect = GetGameObject()->GetRectTransform())
        rect->SetAnchoredPosition({_recorded.x, _recorded.y + AdManagerAdapter::GetBannerAdOffset() * kBannerToCanvas});
}

void BoosterPanelPositionFixer::OnDisable() { _noAds.Reset(); }

}  // namespace quorlin
