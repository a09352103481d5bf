/*
 * Moves a strip of two offers between its stages and leads a finished purchase through its two
 * result screens. The functions hold no state: the caller owns the stage flag, which Slide reads
 * and updates through a reference, while ResetToLeft moves only the strip and leaves the flag to
 * the caller. Both stop a running tween before they set a new position.
 */
#include "game/Modules/Monetization/Subscription/SubscriptionStages.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/Monetization/Subscription/SubscriptionHelper.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/UI/RewardScreen/RewardScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin::SubscriptionStages {
namespace {
// Null means either that the path was not found or that the object there is no RectTransform;
// callers then leave the strip alone.
engine::RectTransform* Strip(engine::Component& owner, const char* stagesPath) {
    engine::Transform* t = owner.GetTransform()->Find(stagesPath);
    return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}
}  // namespace

void Slide(engine::Component& owner, const char* stagesPath, const std::string& clip, bool toLeftStage,
           bool& isInLeftStage) {
    if (isInLeftStage == toLeftStage) return;
    // Set before the lookups, so the stage counts as changed even when the animation or the strip
    // is missing.
    isInLeftStage = toLeftStage;
    // Stays 0 without an Animation, which gives the strip's move no duration.
    float length = 0;
    if (auto* animation = owner.GetComponent<engine::Animation>()) {
        animation->Play(clip);
        length = animation->GetClipLength(clip);
    }
    engine::RectTransform* strip = Strip(owner, stagesPath);
    if (!strip) return;
    auto* viewport = dynamic_cast<engine::RectTransform*>(strip->GetParent());
    // With a viewport 1080 wide, the right stage puts the strip at x -1080 and the left one at 0.
    // Without a viewport the width is 0 and both stages share x 0.
    const float width = viewport ? viewport->GetRect().width : 0;
    // A right move followed quickly by a left one would otherwise leave two tweens pulling the
    // same x in opposite directions.
    engine::Tweens::Kill(strip);
    engine::Tweens::AnchorPosX(strip, toLeftStage ? 0 : -width, length);
}

void ResetToLeft(engine::Component& owner, const char* stagesPath) {
    if (engine::RectTransform* strip = Strip(owner, stagesPath)) {
        // A slide still running would overwrite the position set below on its next step. Only x is
        // changed; y is kept.
        engine::Tweens::Kill(strip);
        auto position = strip->GetAnchoredPosition();
        position.x = 0;
        strip->SetAnchoredPosition(position);
    }
}

void WritePrices(ShopItemButton* monthly, ShopItemButton* lifetime) {
    if (monthly) monthly->Prepare(IAPItemType::limited_sub, "", MonthlyPostfix);
    if (lifetime) lifetime->Prepare(IAPItemType::lifetime_sub, "", LifetimePostfix);
}

void ShowPurchaseRewards(IAPItemType product, std::function<void()> rewardScreenComplete) {
    // The product and the completion are captured by value because this callback can run after the
    // function has returned.
    ScreenManager::ShowScreen(ScreenType::PurchaseSuccess, [product, complete = std::move(rewardScreenComplete)] {
        const bool monthly = product == IAPItemType::limited_sub;
        const RewardScreenType type =
            monthly ? RewardScreenType::SubscriptionLimited : RewardScreenType::SubscriptionLifeTime;
        // The rewards are stored under the screen type before the reward screen is shown, as its
        // parameters carry only that type and the completion. Every product other than limited_sub
        // gets the lifetime type and an empty list.
        RewardScreenHelper::SetRewardData(
            type, monthly ? SubscriptionHelper::GetSubscriptionRewards(product) : std::vector<RewardData>{});
        auto parameters = std::make_shared<RewardScreenParameters>();
        parameters->rewardScreenType = type;
        parameters->onComplete = complete;
        ScreenManager::ShowScreen(ScreenType::RewardScreen, parameters);
    });
}

}  // namespace quorlin::SubscriptionStages
