/*
 * Fills one leaderboard row with its place, name, avatar, trophies and reward. UpdateUIForPrepare
 * does the full setup and ends in UpdateUI, which can also be called alone to change the numbers
 * of a row already set up. UpdateUI stores the reward amounts that ShowTooltip reads when the
 * reward is clicked, so the tooltip matches the last update. Template parts are looked up by name
 * at each use, and a missing one is skipped.
 */
#include "game/League/UI/LeagueLeaderboardItemArea.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/UI/AvatarSetter.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"
#include "game/Modules/UI/Tooltip/RewardTooltip.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

// Does nothing without an animator or without that state, so a template may leave out the
// highlight or hit animations.
void Play(const engine::Component& owner, const char* state) {
    if (auto* animator = owner.GetGameObject()->GetComponent<engine::Animator>(); animator && animator->HasState(state))
        animator->Play(state);
}
}  // namespace

void LeagueLeaderboardItemArea::Deserialize(const nlohmann::json& data) {
    // A shorter array replaces just the first entries and the rest keep their defaults; entries
    // past the fourth are ignored.
    if (const auto it = data.find("backgroundColors"); it != data.end() && it->is_array())
        for (size_t i = 0; i < 4 && i < it->size(); ++i)
            engine::TemplateFields::ParseColor((*it)[i], backgroundColors[i]);
    if (const auto it = data.find("rewardSprites"); it != data.end() && it->is_array())
        for (size_t i = 0; i < 4 && i < it->size(); ++i)
            if ((*it)[i].is_string()) rewardSprites[i] = (*it)[i].get<std::string>();
}

void LeagueLeaderboardItemArea::Awake() {
    if (auto* reward = Find<NuboButton>(*this, "Reward"))
        reward->AddListener(engine::WeakCall(this, &LeagueLeaderboardItemArea::ShowTooltip));
}

void LeagueLeaderboardItemArea::SetBackground(int index) {
    // The index is checked because it is computed from a change status; one outside 0 to 3 leaves
    // the colour as it is.
    if (auto* image = Find<engine::Image>(*this, "Background"); image && index >= 0 && index < 4)
        image->SetColor(backgroundColors[index]);
}

void LeagueLeaderboardItemArea::UpdateUIForPrepare(int changeStatus, int order, const LeagueViewData& data, int coins,
                                                   int boosters, bool isUser, bool isCompleteScreen) {
    // Change status -1, 0 or 1 becomes colour 0, 1 or 2, in the order demotion, stay, promotion;
    // the player's row takes colour 3 whatever its zone.
    SetBackground(isUser ? 3 : changeStatus + 1);
    std::string name = data.Name;
    // The player's name and avatar come from the profile, not from the ranking entry. For the
    // others, a persisted switch, off by default, replaces the name with the id.
    if (isUser)
        name = ProfileHelper::GetPlayerName();
    else if (PersistenceManager::Get(PersistedItem<bool>{"SRForceLeagueIDsToShow", false}))
        name = std::to_string(data.Id);
    SetLabel(*this, "Name", name);
    if (auto* avatar = Find<AvatarSetter>(*this, "Avatar")) {
        if (isUser)
            avatar->Set(ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Icon),
                        ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Frame));
        else
            avatar->Set(data.Icon, data.Frame);
    }
    // The trophy shown depends on the current league, not on the row, so it is the same throughout
    // the board.
    const int league = TournamentHelper::GetNormalizedLeagueIndex();
    for (int i = 0; i < 8; ++i) Show(*this, "Trophy/" + std::to_string(i), i == league);
    Play(*this, isUser && !isCompleteScreen ? "UserHighlight" : "Default");
    UpdateUI(order, data, coins, boosters, true);
}

void LeagueLeaderboardItemArea::UpdateUI(int order, const LeagueViewData& data, int coins, int boosters, bool isPrev) {
    SetLabel(*this, "Place", std::to_string(order));
    SetLabel(*this, "TrophyText", std::to_string(data.Progress));
    // Sets the player's colour again for callers that come straight to UpdateUI; with isPrev false
    // the background is left alone.
    if (data.IsUser && isPrev) SetBackground(3);
    coinRewardAmount = coins;
    boosterRewardAmount = boosters;
    UpdateBoosterReward(coins, boosters, data, order);
}

// A place with boosters shows a booster sprite without text, since the tooltip lists the amounts;
// a place without them shows its coin count directly. The button is switched both ways so that a
// reused row does not keep the state of its former place.
void LeagueLeaderboardItemArea::UpdateBoosterReward(int coins, int boosters, const LeagueViewData&, int order) {
    auto* icon = Find<engine::Image>(*this, "Reward");
    auto* button = Find<NuboButton>(*this, "Reward");
    if (boosters > 0) {
        // Place 1 takes sprite 0, place 2 sprite 1, and place 3 or lower sprite 2.
        if (icon) icon->SetSprite(rewardSprites[order == 1 ? 0 : order == 2 ? 1 : 2]);
        SetLabel(*this, "RewardText", "");
        if (button) button->SetInteractable(true);
    } else {
        if (icon) icon->SetSprite(rewardSprites[3]);
        SetLabel(*this, "RewardText", std::to_string(coins));
        if (button) button->SetInteractable(false);
    }
}

void LeagueLeaderboardItemArea::ShowTooltip() {
    // Coin-only rewards are already written on the row, so they open no tooltip.
    if (boosterRewardAmount <= 0) return;
    engine::Transform* reward = GetTransform()->Find("Reward");
    if (!reward) return;
    // Any weekly type other than Booster1 is shown as Booster2.
    const InventoryItemType booster = LeagueHelper::GetWeekBoosterRewardType() == InventoryItemType::Booster1
                                          ? InventoryItemType::Booster1
                                          : InventoryItemType::Booster2;
    RewardTooltip::ShowTooltip(
        reward, reward, reward->GetPosition(), reward->GetPosition(), 50,
        {RewardData(InventoryItemType::Currency1, coinRewardAmount), RewardData(booster, boosterRewardAmount)},
        HorizontalViewType::Centered, VerticalViewType::AlwaysOnTop, 100);
}

void LeagueLeaderboardItemArea::OnScrollAnimComplete() {
    AudioManager::PlayAudio(AudioType::SuccessHit);
    Play(*this, "UserItemHitAnimation");
}

// Gives the parent of the league trophies, not the one that is showing, and null when the template
// has no such part.
engine::RectTransform* LeagueLeaderboardItemArea::TropyIcon() const {
    engine::Transform* t = GetTransform()->Find("Trophy");
    return t ? t->GetGameObject()->GetRectTransform() : nullptr;
}

}  // namespace quorlin
