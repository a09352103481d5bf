/*
 * Shows the contents of an opened gift and carries animation events from the clips to the code.
 * The quest screen calls PrepareForPlay to fill the slots and later Play, which shows the panel
 * and starts the clip for that number of rewards. The clip's OnClaimEnd event reaches the helper
 * component, which finds the panel above it and hides it.
 */
#include "game/Modules/Feature/DailyQuest/DailyQuestRewardPanel.h"

#include <fmt/format.h>

#include <string>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Utility/Inventory/RewardDataExtensions.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "DailyQuestRewardPanel";
// The wheel ticket's picture in the panels' lists.
constexpr size_t kTicketSprite = 4;

void SetShown(engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}

}  // namespace

// The event is matched by its name, so this string must stay equal to the one in the clips.
void DailyQuestAnimatorHelper::Awake() {
    _claimEnd = engine::AnimationEvents::Subscribe(GetGameObject(), "OnClaimEnd",
                                                   [this](const engine::AnimationEvent&) { OnClaimEnd(); });
}

// Searches upwards from the animated object, so the helper must sit on the panel or below it;
// elsewhere the event has no effect.
void DailyQuestAnimatorHelper::OnClaimEnd() {
    if (auto* panel = GetComponentInParent<DailyQuestRewardPanel>(true)) panel->OnClaimEnd();
}

void DailyQuestScreenAnimator::Awake() {
    _sound = engine::AnimationEvents::Subscribe(GetGameObject(), "PlaySound",
                                                [this](const engine::AnimationEvent&) { PlaySound(); });
    _claimEnd = engine::AnimationEvents::Subscribe(GetGameObject(), "OnClaimEnd",
                                                   [this](const engine::AnimationEvent&) { OnClaimEnd(); });
}

void DailyQuestScreenAnimator::PlaySound() { AudioManager::PlayAudio(AudioType::SagaChestClaim); }

void DailyQuestRewardPanel::PrepareForPlay(std::span<const RewardData> rewards) {
    // Runs to the longer of the two lists, so a slot with only a picture or only a text is still
    // set. With four slots and two rewards, slots 0 and 1 are filled and 2 and 3 hidden.
    for (size_t i = 0; i < rewardImages.size() || i < rewardTexts.size(); ++i) {
        engine::Image* image = i < rewardImages.size() ? rewardImages[i].Get(*this) : nullptr;
        engine::Text* text = i < rewardTexts.size() ? rewardTexts[i].Get(*this) : nullptr;
        // Slots beyond the gift's rewards stay empty.
        const bool used = i < rewards.size();
        SetShown(image, used);
        SetShown(text, used);
        if (!used) continue;
        const RewardData& reward = rewards[i];
        const bool ticket = reward.Type == InventoryItemType::WheelSpinTicket;
        // A ticket takes its fixed place; other types use their own number as the index. A
        // negative number would turn into a huge size_t and fail the range check below.
        const size_t sprite = ticket ? kTicketSprite : static_cast<size_t>(reward.Type);
        if (image) {
            if (sprite < rewardSprites.size()) {
                image->SetSprite(rewardSprites[sprite]);
            } else {
                engine::Log::Error(std::string(kContext) + ": no picture for item type " +
                                   std::to_string(static_cast<int>(reward.Type)));
                // Hides the slot's picture, which could otherwise still be that of an earlier
                // gift; the amount stays visible.
                SetShown(image, false);
            }
        }
        if (text) text->SetText(ticket ? fmt::format("{0}", reward.Amount) : RewardDataExtensions::GetText(reward));
    }
}

void DailyQuestRewardPanel::Play(int rewardCount) {
    GetGameObject()->SetActive(true);
    // Three rewards play "DailyQuestClaim3", so each possible gift size needs its own state in the
    // animator.
    const std::string state = "DailyQuestClaim" + std::to_string(rewardCount);
    if (engine::Animator* a = animator.Get(*this)) {
        // A missing state is only logged. The screen's sequence still goes on, because it waits
        // REWARD_ANIMATION_TIME and not for the clip's end.
        if (a->HasState(state))
            a->Play(state);
        else
            engine::Log::Error(std::string(kContext) + ": the reveal has no state " + state);
    }
    AudioManager::PlayAudio(AudioType::DailyQuestGiftOpen);
}

void DailyQuestRewardPanel::OnClaimEnd() { GetGameObject()->SetActive(false); }

void DailyQuestRewardPanel::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    // Kept as read, without the type, so that Serialize can write the same fields back.
    _fields = data;
    _fields.erase("type");
    animator.SetPath(F::String(data, "animator", "", kContext));
    rewardImages = engine::ReadChildRefs<engine::Image>(data, "rewardImages");
    rewardTexts = engine::ReadChildRefs<engine::Text>(data, "rewardTexts");
    rewardSprites.clear();
    if (const auto it = data.find("rewardSprites"); it != data.end() && it->is_array())
        for (const auto& value : *it) {
            engine::Sprite sprite;
            std::string error;
            if (!engine::Sprite::FromJson(value, sprite, error))
                engine::Log::Error(std::string(kContext) + ": a reward picture is unreadable: " + error);
            // An unreadable picture still takes its place, because the index has a meaning:
            // dropping entry 1 would move the ticket's picture from 4 to 3.
            rewardSprites.push_back(sprite);
        }
}

void DailyQuestRewardPanel::Serialize(nlohmann::json& out) const {
    for (const auto& [key, value] : _fields.items()) out[key] = value;
}

}  // namespace quorlin
