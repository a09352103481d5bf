/*
 * Runs the pop-up that hands out x2 time, free or for a rewarded advertisement. Prepare settles
 * which offer applies and shows the parts that match it; a claim then grants the time through
 * MultiplierManager and starts a flight. The granted time stays held until that flight ends, when
 * the landing callback releases it, hides the screen and completes the caller. _collecting blocks
 * both click handlers during the flight, and OnComplete is emptied before it is called, so
 * closing, landing and a scene change can share RunOnComplete.
 */
#include "game/Modules/Feature/Multiplier/MultiplierPopUp.h"

#include <fmt/format.h>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/Multiplier/X2MultiplierVisualUpdater.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "MultiplierPopUp";
constexpr const char* kCancel = "Popup/CancelButton";
constexpr const char* kFree = "Popup/FreeButton";
constexpr const char* kPaid = "Popup/NonFreeButton";
constexpr const char* kCollect = "Popup/Collect";

// A path the template lacks is passed over silently, here and in the two helpers below, so a
// layout may leave parts out.
void Show(const engine::Component& owner, const char* path, bool shown) {
    if (engine::Transform* t = owner.GetTransform()->Find(path)) t->GetGameObject()->SetActive(shown);
}
void SetLabel(const engine::Component& owner, const char* path, const std::string& text) {
    if (auto* label = ChildComponent<engine::Text>(owner, path)) label->SetText(text);
}
void SetInteractable(const engine::Component& owner, const char* path, bool interactable) {
    if (auto* button = ChildComponent<NuboButton>(owner, path)) button->SetInteractable(interactable);
}
}  // namespace

void MultiplierPopUp::Deserialize(const nlohmann::json& data) {
    BaseScreen::Deserialize(data);
    if (const auto it = data.find("leagueTrophySprites"); it != data.end() && it->is_array()) {
        // Copies at most 8 names by position. A shorter list or an entry that is not a string
        // leaves the earlier name in that slot; extra entries are ignored.
        for (size_t i = 0; i < leagueTrophySprites.size() && i < it->size(); ++i)
            if ((*it)[i].is_string()) leagueTrophySprites[i] = (*it)[i].get<std::string>();
    }
    _flight.Read(data, kContext);
}

void MultiplierPopUp::Serialize(nlohmann::json& out) const {
    BaseScreen::Serialize(out);
    out["leagueTrophySprites"] = leagueTrophySprites;
    _flight.Write(out);
}

void MultiplierPopUp::PrepareOnce() {
    WireScreenButton(*this, kCancel, engine::WeakCall(this, &MultiplierPopUp::OnCancelClick));
    WireScreenButton(*this, kFree, engine::WeakCall(this, &MultiplierPopUp::OnClaimClick));
    WireScreenButton(*this, kPaid, engine::WeakCall(this, &MultiplierPopUp::OnClaimClick));
}

void MultiplierPopUp::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // Undoes the alpha of 0 that PlayCollect leaves behind, otherwise a pop-up shown again would
    // be invisible.
    if (auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
    const auto p = std::dynamic_pointer_cast<MultiplierPopUpParameters>(parameters);
    // Parameters that are missing or of another type count as a Button opening with nobody to call
    // back. Only a Button opening offers cancel; a Flow opening shows the tutorial hand instead.
    const ScreenOpenType openType = p ? p->ScreenOpenType : ScreenOpenType::Button;
    OnComplete = p ? p->OnComplete : nullptr;
    _collecting = false;
    // Decided once per opening: the labels, the visible claim button and OnClaimClick all follow
    // this value, even if the local day changes while the pop-up is open.
    isGivingFree = MultiplierManager::CanGiveFreeMultiplier();
    Show(*this, kCancel, openType == ScreenOpenType::Button);
    Show(*this, "Popup/TutorialHand", openType == ScreenOpenType::Flow);
    Show(*this, kFree, isGivingFree);
    Show(*this, kPaid, !isGivingFree);
    SetInteractable(*this, kFree, true);
    SetInteractable(*this, kPaid, true);

    const bool tournament = TournamentHelper::IsAnyTournamentActive();
    Show(*this, "Popup/MultiplierList/Trophy", tournament);
    Show(*this, "Popup/MultiplierList/StarCollection", false);
    Show(*this, "Popup/MultiplierList/SeasonalEvent", false);
    if (tournament) {
        const TournamentType type = TournamentHelper::GetActiveTournamentType();
        // Tournament3 has one sprite per league, starting at slot 2, while other types use their
        // own value as the slot. League value 3 gives 2 + 3 = slot 5. An index outside the 8 slots
        // or an empty name keeps the image's present sprite.
        const int index = type == TournamentType::Tournament3 ? 2 + static_cast<int>(LeagueHelper::GetLeagueType())
                                                              : static_cast<int>(type);
        auto* image = ChildComponent<engine::Image>(*this, "Popup/MultiplierList/Trophy/Image");
        if (image && index >= 0 && index < static_cast<int>(leagueTrophySprites.size()) &&
            !leagueTrophySprites[static_cast<size_t>(index)].empty())
            image->SetSprite(leagueTrophySprites[static_cast<size_t>(index)]);
    }
    SetLabel(*this, "Popup/IntroText", isGivingFree ? FreeText : PaidText);
    // Fixed texts that must be kept in step with the granted seconds: X2_MULTIPLIER_FREE_TIME is
    // 300 s, or 5 minutes, and X2_MULTIPLIER_EVENT_TIME is 600 s, or 10 minutes.
    SetLabel(*this, "Popup/MultiplierLengthText", isGivingFree ? "5 Min" : "10 Min");
    Show(*this, kCollect, true);
    if (auto* updater = ChildComponent<X2MultiplierVisualUpdater>(*this, "Popup/X2VisualUpdater")) updater->Prepare();
}

void MultiplierPopUp::OnCancelClick() {
    if (_collecting) return;
    HideScreen();
    RunOnComplete();
}

void MultiplierPopUp::OnClaimClick() {
    if (_collecting) return;
    if (isGivingFree) {
        SetInteractable(*this, kFree, false);
        AnalyticsManager::SendEvent("x2_multiplier_free_claimed");
        // The grant comes before PlayCollect because the flight's landing releases held time, and
        // without a target that landing happens inside the call.
        MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::Free, MultiplierManager::X2_MULTIPLIER_FREE_TIME,
                                           "x2_button");
        PlayCollect(false);
        MultiplierManager::OnFreeMultiplierGive();
        return;
    }
    // Disabled until OnRewardedResult, so a second tap cannot request another advertisement
    // meanwhile.
    SetInteractable(*this, kPaid, false);
    const int watched =
        PersistenceManager::Get(MultiplierManager::PersistedTypes::X2MultiplierActivationCountWithRewarded);
    AdManagerAdapter::ShowRewardedAd({"x2_multiplier", std::to_string(watched)},
                                     engine::WeakCall(this, [](MultiplierPopUp& self, AdShowResult result) {
                                         self.OnRewardedResult(static_cast<int>(result));
                                     }));
}

void MultiplierPopUp::OnRewardedResult(int result) {
    // Enabled again for every result, so that a failed advertisement can be retried.
    SetInteractable(*this, kPaid, true);
    if (static_cast<AdShowResult>(result) == AdShowResult::Failed) return;
    // Read before the grant, so it tells whether x2 time was held beforehand; this picks the
    // flight's target.
    const bool hasX2 = InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier) > 0;
    PersistenceManager::Set(MultiplierManager::PersistedTypes::MultiplierRewardWatched, true);
    // The inventory reports the grant's "inventory_gain" itself: once.
    MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::Rewarded, MultiplierManager::X2_MULTIPLIER_EVENT_TIME,
                                       "x2_button");
    PlayCollect(hasX2);
}

// Hides the pop-up visually, flies the icon and leaves the rest to the landing callback. hasX2
// sends the icon to the x2 button, otherwise it goes to the gauge.
void MultiplierPopUp::PlayCollect(bool hasX2) {
    _collecting = true;
    // The pop-up looks closed at once; it hides when the x2 has landed, so
    // that the flight keeps its start.
    if (auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
    const bool toPlayButton = !hasX2;
    // The release stands outside the pop-up check: the granted time must land even if the pop-up
    // is gone by then. It also precedes OnComplete, so the caller already finds the x2 time
    // landed.
    auto land = [self = engine::Tracked<MultiplierPopUp>(this), toPlayButton] {
        MultiplierManager::ReduceX2Delay(toPlayButton);
        if (MultiplierPopUp* popup = self.Get()) {
            popup->_collecting = false;
            popup->HideScreen();
            popup->RunOnComplete();
        }
    };
    _flight.Fly(ChildComponent<engine::RectTransform>(*this, kCollect),
                hasX2 ? RewardTargetType::X2Button : RewardTargetType::MultiplierGage, land);
}

// Moves the callback out and clears the member first, so it runs at most once per Prepare, and a
// callback that prepares this pop-up again does not have its new OnComplete wiped.
void MultiplierPopUp::RunOnComplete() {
    auto complete = std::move(OnComplete);
    OnComplete = nullptr;
    if (complete) complete();
}

// A caller waiting on the pop-up still gets its completion when a scene change removes it; if it
// has run already, nothing happens.
void MultiplierPopUp::OnDroppedBySceneChange() { RunOnComplete(); }

}  // namespace quorlin
