/*
 * Fills a chest's reward slots, plays its opening clip and then releases the held rewards. Prepare
 * has to come before Play, because the list it stores is the one released at the end. The clip's
 * own event and a timer as long as the clip both lead to the same ending, and a flag lets only the
 * first of them through.
 */
#include "game/LevelRace/UI/LevelRaceClaimChest.h"

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
// Without a clip length (no animator, no state) the chest opens at once.
constexpr float kFallbackLength = 0.0f;
}  // namespace

void LevelRaceClaimChest::Awake() {
    _claimEnd = engine::AnimationEvents::Subscribe(GetGameObject(), "OnClaimEnd",
                                                   [this](const engine::AnimationEvent&) { OnClaimEnd(); });
    _sound = engine::AnimationEvents::Subscribe(GetGameObject(), "PlaySound",
                                                [this](const engine::AnimationEvent&) { PlaySound(); });
}

void LevelRaceClaimChest::Prepare(const std::vector<RewardData>& rewards) {
    _rewards = rewards;
    // At most two slots are filled: with one reward, slot 0 shows and slot 1 is hidden. The
    // release in OnClaimEnd walks the whole stored list, not just the slots shown.
    for (size_t i = 0; i < 2; ++i) {
        const std::string slot = "Rewards/" + std::to_string(i);
        Show(*this, slot, i < rewards.size());
        if (i >= rewards.size()) continue;
        const RewardData& reward = rewards[i];
        std::string text;
        // Currency is written as the bare amount, 100 as "100", and boosters as a count, 3 as
        // "x3".
        switch (reward.Type) {
            case InventoryItemType::Currency1: text = std::to_string(reward.Amount); break;
            case InventoryItemType::Booster1:
            case InventoryItemType::Booster2:
            case InventoryItemType::Booster3:
            case InventoryItemType::PreBooster1:
            case InventoryItemType::PreBooster2:
            case InventoryItemType::Booster4: text = "x" + std::to_string(reward.Amount); break;
            default: break;  // timed and other types: the picture alone
        }
        if (!text.empty())
            SpriteLibraryHelper::ShowOn(Find<engine::Image>(*this, slot + "/Image"),
                                        SpriteLibraryHelper::GetSprite(reward.Type, SpriteStyle::Default));
        SetLabel(*this, slot + "/Text", text);
    }
}

void LevelRaceClaimChest::Play(std::function<void()> onEnd) {
    _onEnd = std::move(onEnd);
    // The flag starts as true, so an animation event that comes before the first Play releases
    // nothing.
    _ended = false;
    float length = kFallbackLength;
    if (auto* animator = GetComponent<engine::Animator>(); animator && animator->HasState(OpenState)) {
        animator->Play(OpenState);
        length = animator->GetClipLength(OpenState);
    }
    // A timer left from an earlier Play would end this opening too soon.
    engine::Tweens::Kill(this);
    engine::Tweens::DelayedCall(length, engine::WeakCall(this, &LevelRaceClaimChest::OnClaimEnd)).SetTarget(this);
}

void LevelRaceClaimChest::PlaySound() { AudioManager::PlayAudio(AudioType::DailyRewardClaim); }

void LevelRaceClaimChest::OnClaimEnd() {
    // The clip's event and its end both come here: release once.
    if (_ended) return;
    _ended = true;
    engine::Tweens::Kill(this);
    for (const RewardData& reward : _rewards) InventoryHelper::ReduceDelayed(reward.Type, reward.Amount);
    // The callback leaves the member before it runs, so it can start another Play without its new
    // callback being wiped afterwards.
    if (auto done = std::move(_onEnd)) {
        _onEnd = nullptr;
        done();
    }
}

}  // namespace quorlin
