/*
 * Shows the rewards of a claimed chest and settles what the claim left open. Prepare takes the
 * rewards and the completion out of the parameters, and closing, dropping or reopening the screen
 * ends in the same release, which reduces the delayed amounts before it runs the completion.
 */
#include "game/Modules/Monetization/FreeChest/FreeChestScreen.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
// The delayed rewards catch up and the completion runs, each once.
void ReleaseChest(std::vector<RewardData>& rewards, std::function<void()>& onComplete) {
    // Moved to a local and cleared first, so a second release finds no rewards and reduces nothing
    // twice.
    const std::vector<RewardData> released = std::move(rewards);
    rewards.clear();
    for (const RewardData& reward : released) InventoryHelper::ReduceDelayed(reward.Type, reward.Amount);
    // The caller's function is emptied before the call, so a completion that leads back into a
    // release cannot run itself again.
    std::function<void()> complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
}
}  // namespace

void FreeChestScreenParameters::OnScreenDropped() { ReleaseChest(rewards, onComplete); }

void FreeChestScreen::Awake() {
    _sound = engine::AnimationEvents::Subscribe(
        GetGameObject(), "PlaySound",
        engine::WeakCall(this, [](FreeChestScreen& self, const auto&) { self.PlaySound(); }));
    WireScreenButton(*this, "Panel/CloseButton", [this] { CloseScreen(); });
}

void FreeChestScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // An earlier opening that was never closed still owes its release.
    Release();
    auto chest = std::dynamic_pointer_cast<FreeChestScreenParameters>(parameters);
    if (!chest) {
        engine::Log::Error("FreeChestScreen opened without FreeChestScreenParameters; it shows nothing");
    } else {
        // The screen owns the rewards and the completion from here on.
        adRewards = std::move(chest->rewards);
        onComplete = std::move(chest->onComplete);
        // Emptied here so that a later OnScreenDropped on the same parameters has nothing left to
        // release.
        chest->rewards.clear();
        chest->onComplete = nullptr;
    }
    // With one reward, slot 0 is filled and slot 1 hidden. A third reward would get no slot, yet
    // Release still covers it because it walks the whole list.
    for (int slot = 0; slot < SlotCount; ++slot) {
        engine::Transform* t = GetTransform()->Find(fmt::format("Panel/Rewards/Reward{0}", slot));
        if (!t) continue;
        const bool used = slot < static_cast<int>(adRewards.size());
        t->GetGameObject()->SetActive(used);
        if (!used) continue;
        const RewardData& reward = adRewards[static_cast<size_t>(slot)];
        if (engine::Transform* icon = t->Find("Icon"))
            SpriteLibraryHelper::ShowOn(icon->GetComponent<engine::Image>(),
                                        SpriteLibraryHelper::GetSprite(reward.Type, SpriteStyle::Default));
        if (engine::Transform* amount = t->Find("Amount"))
            if (auto* text = amount->GetComponent<engine::Text>())
                text->SetText(reward.Type == InventoryItemType::Currency1 ? fmt::format("{0}", reward.Amount)
                                                                          : fmt::format("x{0}", reward.Amount));
    }
}

void FreeChestScreen::PlaySound() { AudioManager::PlayAudio(AudioType::FreeChestClaim, false); }

void FreeChestScreen::Release() { ReleaseChest(adRewards, onComplete); }

void FreeChestScreen::CloseScreen() {
    // The completion therefore runs before the screen is hidden.
    Release();
    HideScreen();
}

}  // namespace quorlin
