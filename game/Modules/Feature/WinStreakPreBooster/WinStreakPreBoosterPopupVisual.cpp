/*
 * Shows the streak on the pre-level screen in one of three states: hidden when the feature is off,
 * locked below the open level, or open with bar, gift and reward images. Show picks the state anew
 * from the helper each time the panel appears, so it sets the parts of both visible states
 * explicitly instead of relying on what was there before. Parts are found by path below this
 * object, and a template that lacks one simply goes without it.
 */
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterPopupVisual.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterHelper.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterScreenTooltip.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "WinStreakPreBoosterPopupVisual";

void SetShown(engine::Component& owner, const char* path, bool shown) {
    if (engine::Transform* t = owner.GetTransform()->Find(path)) t->GetGameObject()->SetActive(shown);
}
}  // namespace

void WinStreakPreBoosterPopupVisual::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    giftRewardRefs = ReadIndexedPaths(data, "giftRewardRefs", "stage", "images", kContext);
}

void WinStreakPreBoosterPopupVisual::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["giftRewardRefs"] = WriteIndexedPaths(giftRewardRefs, "stage", "images");
}

WinStreakPreBoosterScreenTooltip* WinStreakPreBoosterPopupVisual::tooltip() const {
    return ChildComponent<WinStreakPreBoosterScreenTooltip>(*this, "Tooltip");
}

// Null past the last gift, which is what ends the loops over the gifts; they therefore have to be
// numbered from 0 without a gap.
engine::GameObject* WinStreakPreBoosterPopupVisual::Gift(int index) const {
    engine::Transform* t = GetTransform()->Find(fmt::format("Gifts/{}", index));
    return t ? t->GetGameObject() : nullptr;
}

void WinStreakPreBoosterPopupVisual::OnEnable() {
    if (WinStreakPreBoosterScreenTooltip* tip = tooltip()) tip->Reset();
    // Shown again (the pre-level screen is kept for the scene), the panel
    // follows the progress of now.
    if (_started) Show();
}

void WinStreakPreBoosterPopupVisual::Start() {
    // Set before Show, so that each later OnEnable refreshes the panel. On the first enable the
    // flag is still false and only Start fills it.
    _started = true;
    Show();
}

void WinStreakPreBoosterPopupVisual::OnDestroy() {
    // There is a listener only if the panel was open at some time and had an info button.
    if (!_infoListener) return;
    if (NuboButton* info = ChildComponent<NuboButton>(*this, "InfoButton")) info->RemoveListener(*_infoListener);
}

void WinStreakPreBoosterPopupVisual::Show() {
    if (!WinStreakPreBoosterHelper::Enabled()) {
        // Switches off the whole object, so it cannot bring itself back; once something else
        // activates it, OnEnable looks at the switch again.
        GetGameObject()->SetActive(false);
        return;
    }
    NuboButton* info = ChildComponent<NuboButton>(*this, "InfoButton");
    const bool open = LevelHelper::GetLevelIndex() >= WinStreakPreBoosterHelper::OPEN_LEVEL();
    if (open) {
        SetShown(*this, "Locked", false);
        SetShown(*this, "ProgressBar", true);
        SetShown(*this, "ProgressText", true);
        if (info) {
            info->GetGameObject()->SetActive(true);
            // Show runs again on each reappearance; without this check a click would call the
            // handler once for every time the panel was shown.
            if (!_infoListener)
                _infoListener =
                    info->AddListener(engine::WeakCall(this, &WinStreakPreBoosterPopupVisual::OnInfoButtonClicked));
        }
        UpdateGiftVisualByProgress(WinStreakPreBoosterHelper::GetProgressCount(),
                                   WinStreakPreBoosterHelper::GetMaxProgressCount());
        // The gift shown holds what the next level starts with.
        UpdateRewardImages(WinStreakPreBoosterHelper::GetClampedProgress(),
                           WinStreakPreBoosterHelper::GetProgressRewards());
        return;
    }
    SetShown(*this, "Locked", true);
    if (auto* text = ChildComponent<engine::Text>(*this, "Locked/Text"))
        text->SetText(fmt::format("unlocks at level {0}", WinStreakPreBoosterHelper::OPEN_LEVEL()));
    SetShown(*this, "ProgressBar", false);
    SetShown(*this, "ProgressText", false);
    // While locked, the first gift stands in for all of them, whatever progress is stored.
    for (int i = 0; engine::GameObject* gift = Gift(i); ++i) gift->SetActive(i == 0);
    if (info) info->GetGameObject()->SetActive(false);
}

void WinStreakPreBoosterPopupVisual::UpdateGiftVisualByProgress(int progress, int maxProgressCount) {
    // A table without stages shows an empty bar rather than dividing by 0.
    const int max = std::max(0, maxProgressCount);
    // Raw progress may lie above the maximum, so bar, text and gift all use this one limited
    // value. Progress 2 of 3 gives a bar at about 0.67, "2/3" and gift 2; progress 5 of 3 gives a
    // full bar, "3/3" and gift 3.
    const int shown = std::clamp(progress, 0, max);
    if (auto* bar = ChildComponent<engine::Slider>(*this, "ProgressBar"))
        bar->SetValueWithoutNotify(max > 0 ? static_cast<float>(shown) / static_cast<float>(max) : 0.0f);
    if (auto* text = ChildComponent<engine::Text>(*this, "ProgressText"))
        text->SetText(fmt::format("{0}/{1}", shown, max));
    // Gifts are numbered by progress, with gift 0 for no streak, so a maximum of 3 takes four of
    // them. If the matching one is missing, none is shown.
    for (int i = 0; engine::GameObject* gift = Gift(i); ++i) gift->SetActive(i == shown);
}

void WinStreakPreBoosterPopupVisual::OnInfoButtonClicked() {
    WinStreakPreBoosterScreenTooltip* tip = tooltip();
    if (!tip) return;
    // Each click prepares the tooltip again before it opens.
    tip->Init();
    tip->PlayOpenAnimation();
}

// Image i of the matching entry takes the sprite of reward i. The first entry for a stage wins,
// and a stage without an entry changes nothing.
void WinStreakPreBoosterPopupVisual::UpdateRewardImages(int progress, const std::vector<PreBoosterType>& rewards) {
    for (const GiftRewardRef& ref : giftRewardRefs) {
        if (ref.index != progress) continue;
        // Stops at the shorter list: with three images and two rewards the third image keeps its
        // present sprite, and with more rewards than images the surplus is not drawn.
        for (size_t i = 0; i < ref.paths.size() && i < rewards.size(); ++i) {
            engine::Transform* t = GetTransform()->Find(ref.paths[i]);
            engine::Image* image = t ? t->GetComponent<engine::Image>() : nullptr;
            // A missing image uses up its reward, so the remaining pairs stay aligned.
            if (!image) continue;
            const auto sprite = SpriteLibraryHelper::GetSprite(
                PreBoosterHelper::PreBoosterTypeToInventoryType(rewards[i]), SpriteStyle::Default);
            if (sprite) image->SetSprite(*sprite);
        }
        return;
    }
}

}  // namespace quorlin
