/*
 * Shows a chest's free rewards as amounts and a picture, and plays the opening animation that fits
 * their number. PlayCollectAnim goes through SetRewards first, so the texts are filled before the
 * chest opens. A tap takes another path: OnClick looks up the chest of the current level in
 * SagaChestHelper at that moment and does not use what SetRewards was given. The child references
 * come from paths in the template, and the code allows for the texts and the animator being
 * absent.
 */
#include "game/Modules/UI/SagaChest/SagaChest2.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/SagaChest/SagaChestHelper.h"
#include "game/Modules/UI/Tooltip/RewardTooltip.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "SagaChest2";
}

void SagaChest2::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    _chestAnimator.SetPath(F::String(data, "_chestAnimator", "", kContext));
    rewardText.SetPath(F::String(data, "rewardText", "", kContext));
    reward2Text.SetPath(F::String(data, "reward2Text", "", kContext));
    reward2Image.SetPath(F::String(data, "reward2Image", "", kContext));
    _rewardsCount = F::Int(data, "_rewardsCount", _rewardsCount, kContext);
    // A list in the data replaces the default pair, and its order counts: SetRewards takes
    // position 0 for Booster1 and position 1 for Booster2. Without a list the defaults stay.
    if (const auto it = data.find("boosterSprites"); it != data.end() && it->is_array()) {
        boosterSprites.clear();
        for (const auto& v : *it)
            if (v.is_number_integer() && SpriteTypes::IsValid(v.get<int>()))
                boosterSprites.push_back(static_cast<SpriteType>(v.get<int>()));
    }
}

void SagaChest2::Serialize(nlohmann::json& out) const {
    out["_chestAnimator"] = _chestAnimator.Path();
    out["rewardText"] = rewardText.Path();
    out["reward2Text"] = reward2Text.Path();
    out["reward2Image"] = reward2Image.Path();
    out["_rewardsCount"] = _rewardsCount;
    out["boosterSprites"] = nlohmann::json::array();
    for (SpriteType type : boosterSprites) out["boosterSprites"].push_back(static_cast<int>(type));
}

void SagaChest2::Awake() {
    if (auto* button = GetComponent<NuboButton>()) button->AddListener(engine::WeakCall(this, &SagaChest2::OnClick));
}

// An empty list leaves the old texts in place. The second amount and picture are touched for
// exactly two rewards; with three, just the first amount is set.
void SagaChest2::SetRewards(std::span<const RewardData> freeRewards) {
    if (freeRewards.empty()) return;
    if (engine::Text* text = RewardText()) text->SetText(std::to_string(freeRewards[0].Amount));
    if (freeRewards.size() != 2) return;
    const RewardData& second = freeRewards[1];
    if (engine::Text* text = Reward2Text()) text->SetText(std::to_string(second.Amount));
    // The list's size stands for "no picture", so the one bounds check below covers both a reward
    // that is neither booster and a list that is too short. Booster2 with a one-entry list gives
    // index 1, which is not below 1, and the image stays as it was.
    size_t index = boosterSprites.size();
    if (second.Type == InventoryItemType::Booster1) index = 0;
    if (second.Type == InventoryItemType::Booster2) index = 1;
    if (index < boosterSprites.size())
        SpriteLibraryHelper::ShowOn(Reward2Image(),
                                    SpriteLibraryHelper::GetSprite(boosterSprites[index], SpriteStyle::Ribbon));
}

void SagaChest2::PlayCollectAnim(std::span<const RewardData> freeRewards) {
    SetRewards(freeRewards);
    engine::Animator* animator = ChestAnimator();
    if (!animator) return;
    if (freeRewards.size() == 2)
        animator->Play("Collect2");
    else if (freeRewards.size() == 1)
        animator->Play("Collect");
}

void SagaChest2::OnClick() {
    const auto chest = SagaChestHelper::GetDataForLevel(LevelHelper::GetLevelIndex());
    // GetDataForLevel gives nothing while chests are off or not yet open, so a tap then shows no
    // tooltip.
    if (!chest || chest->free_rewards.empty()) return;
    engine::Transform* t = GetTransform();
    RewardTooltip::ShowTooltip(t, t, t->GetPosition(), t->GetPosition(), 350, chest->free_rewards,
                               HorizontalViewType::Centered, VerticalViewType::AlwaysOnTop, 100);
}

}  // namespace quorlin
