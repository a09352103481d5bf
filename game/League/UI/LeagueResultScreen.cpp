/*
 * Settles an ended tournament and shows how it went. Prepare captures the old tier, league record
 * and place, then grants the reward and starts the next tournament inside one PlayerPrefs
 * transaction; the order matters, because the outcome comes from comparing those old values with
 * the ones read afterwards. TextsFor turns the outcome into rich text for the labels.
 * OnClaimClicked releases the granted amounts once, then hands the caller's callback to the intro
 * screen or runs it directly.
 */
#include "game/League/UI/LeagueResultScreen.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/UI/LeagueRankScreen.h"
#include "game/League/UI/TournamentIntroScreen.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

std::string Hex(engine::Color c) {
    auto part = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return fmt::format("{:02X}{:02X}{:02X}", part(c.r), part(c.g), part(c.b));
}
}  // namespace

void LeagueResultScreen::Deserialize(const nlohmann::json& data) {
    // Pairs each key with the address of its field, so one loop fills all three; a key absent from
    // the data leaves the field's default in place.
    for (auto [key, field] :
         {std::pair{"rankUpTextColor", &rankUpTextColor}, std::pair{"rankDownTextColor", &rankDownTextColor},
          std::pair{"leagueTextColor", &leagueTextColor}})
        if (const auto it = data.find(key); it != data.end()) engine::TemplateFields::ParseColor(*it, *field);
}

std::string LeagueResultScreen::GetStringOfRank(int rank) {
    const int lastTwo = std::abs(rank) % 100;
    // 11, 12 and 13 take "th" like every teen.
    if (lastTwo >= 11 && lastTwo <= 13) return std::to_string(rank) + "th";
    // Only numbers outside the teens get here, so 21 gives "21st" and 102 gives "102nd", while 111
    // has already returned "111th". The sign is ignored when choosing the suffix but stays in the
    // printed number, and 0 gives "0th".
    switch (std::abs(rank) % 10) {
        case 1: return std::to_string(rank) + "st";
        case 2: return std::to_string(rank) + "nd";
        case 3: return std::to_string(rank) + "rd";
        default: return std::to_string(rank) + "th";
    }
}

// Builds the texts from the arguments and colours alone, without touching the screen. The title
// stays empty for MovedUp, since Prepare then shows "Congratulation" in its place.
LeagueResultScreen::Texts LeagueResultScreen::TextsFor(Outcome outcome, int rank, TournamentType oldTier,
                                                       TournamentType newTier, LeagueType newLeague) const {
    // A rise shows in the rise's colour, every tag closed.
    const std::string c = Hex(outcome == Outcome::MovedDown ? rankDownTextColor : rankUpTextColor);
    const std::string l = Hex(leagueTextColor);
    const std::string rankText = GetStringOfRank(rank);
    const bool legend = newLeague == LeagueType::Legend;
    Texts t;
    // Staying in Legend counts as a success, so it gets a congratulation here instead of the
    // place; Prepare adds confetti by the same rule.
    if (outcome == Outcome::Stayed && legend)
        t.title = "Congratulations!";
    else if (outcome != Outcome::MovedUp)
        t.title = "You finished <color=#" + c + ">" + rankText + "!</color>";
    const std::string tierName = TournamentHelper::GetTournamentName(newTier);
    const std::string league = LeagueRankScreen::LeagueName(newLeague);
    // Tier names are used unless the player was in Tournament3 before and after. Arriving in
    // Tournament3 from a lower tier is therefore still worded as a tier move, not a league move.
    if (!(oldTier == TournamentType::Tournament3 && newTier == TournamentType::Tournament3)) {
        switch (outcome) {
            case Outcome::MovedUp:
                t.content = "You finished <color=#" + c + ">" + rankText + "!</color> You ranked up to the <color=#" +
                            l + ">" + tierName + "</color>";
                break;
            case Outcome::Stayed:
                t.content = "You stayed in the <color=#" + l + ">" + tierName + "</color> \n Better luck next time!";
                break;
            case Outcome::MovedDown:
                t.content =
                    "You ranked down to the <color=#" + l + ">" + tierName + "</color> \n Try harder next time!";
                break;
        }
        return t;
    }
    // Both tiers are Tournament3 from here on, so the move is between leagues and the league's
    // name is shown.
    switch (outcome) {
        case Outcome::MovedUp:
            t.content =
                fmt::format("You finished <color=#{0}>{1}!</color> You ranked up to the <color=#{2}>{3} League</color>",
                            c, rankText, l, league);
            break;
        case Outcome::Stayed:
            t.content = legend
                            ? "You've successfully secured your position in the Legend League!"
                            : fmt::format("You stayed in the <color=#{0}>{1} League</color>\n Better luck next time!",
                                          l, league);
            break;
        case Outcome::MovedDown:
            t.content =
                fmt::format("You ranked down to the <color=#{0}>{1} League</color>\n Try harder next time!", l, league);
            break;
    }
    return t;
}

void LeagueResultScreen::PrepareOnce() {
    WireScreenButton(*this, "ClaimButton", engine::WeakCall(this, &LeagueResultScreen::OnClaimClicked));
}

void LeagueResultScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto p = std::dynamic_pointer_cast<LeagueResultScreenParameters>(parameters);
    // Parameters that are missing or of another type leave no callback, and claiming then simply
    // closes the screen or opens the intro.
    _onFlowComplete = p ? p->onComplete : nullptr;
    // The early return leaves rewardData and _released as they were, so amounts this object
    // granted but has not yet released can still be released by the claim button.
    if (!TournamentHelper::IsCurrentTournamentEnded()) {
        // Settled already (a second showing): nothing is granted or started again.
        canStartNewTournament = TournamentHelper::IsCurrentTournamentActive();
        return;
    }
    // Held as a local copy because the league in it is compared with the new league after the next
    // tournament has been started.
    const LeaguePersistedData oldRecord = TournamentDataHelper::GetPersistedData();
    const int place = LeagueHelper::GetUserIndex(LeagueHelper::GetRankings(false)) + 1;
    rewardData = LeagueHelper::GetWeekReward(place);
    // The reward list must hold coins at index 0 and the booster at index 1. A place without a
    // booster still needs its second entry, with an Amount of 0, which hides the booster parts and
    // keeps the first animation.
    const RewardData coins = rewardData[0];
    const RewardData booster = rewardData[1];
    SetLabel(*this, "CoinText", std::to_string(coins.Amount));
    SetLabel(*this, "CoinText2", std::to_string(coins.Amount));
    SetLabel(*this, "BoosterText", "x" + std::to_string(booster.Amount));
    auto* animator = GetGameObject()->GetComponent<engine::Animator>();
    const char* state = "LeagueResultsScreenAnim1 0";
    Show(*this, "BoosterImage", booster.Amount > 0);
    Show(*this, "BoosterText", booster.Amount > 0);
    if (booster.Amount > 0) {
        SpriteLibraryHelper::ShowOn(Find<engine::Image>(*this, "BoosterImage"),
                                    SpriteLibraryHelper::GetSprite(booster.Type, SpriteStyle::Default));
        state = "LeagueResultsScreenAnim2";
    }
    if (animator && animator->HasState(state)) animator->Play(state);

    // Must be read before TryStartNewTournament; read later it would equal newTier, and a tier
    // change would look like a stay.
    const TournamentType oldTier = TournamentHelper::GetActiveTournamentType();
    {
        // The grants and the next tournament reach the store together or
        // not at all.
        engine::PlayerPrefs::Transaction settle;
        // Each grant made here is matched by a ReduceDelayed of the same type and amount, either
        // in the failure branch below or at the claim.
        InventoryHelper::AddInventoryItem(coins, "trophy_league", "", true);
        if (booster.Amount > 0) InventoryHelper::AddInventoryItem(booster, "trophy_league", "", true);
        canStartNewTournament = TournamentHelper::TryStartNewTournament(false);
        // When the commit fails, both helpers reload so that memory does not run ahead of the
        // store, and the delayed amounts are taken back. Clearing rewardData and setting _released
        // leave the claim button nothing to release, and with canStartNewTournament false it only
        // hides the screen and runs the callback.
        if (!settle.Commit()) {
            engine::Log::Error("The tournament's end could not be stored; it is settled at the next claim");
            TournamentHelper::ReloadPersistedData();
            TournamentDataHelper::ReloadPersistedData();
            InventoryHelper::ReduceDelayed(coins.Type, coins.Amount);
            if (booster.Amount > 0) InventoryHelper::ReduceDelayed(booster.Type, booster.Amount);
            rewardData.clear();
            canStartNewTournament = false;
            _released = true;
            return;
        }
    }
    _released = false;
    const TournamentType newTier = TournamentHelper::GetActiveTournamentType();
    const LeagueType newLeague = LeagueHelper::GetLeagueType();
    Outcome outcome = Outcome::Stayed;
    // Inside Tournament3 the league decides the outcome, below it the tier does. Both comparisons
    // rely on enum order, so the values must stay declared from lowest to highest.
    if (oldTier == TournamentType::Tournament3) {
        outcome = newLeague > oldRecord.LeagueType    ? Outcome::MovedUp
                  : newLeague == oldRecord.LeagueType ? Outcome::Stayed
                                                      : Outcome::MovedDown;
    } else {
        outcome = newTier > oldTier ? Outcome::MovedUp : newTier == oldTier ? Outcome::Stayed : Outcome::MovedDown;
    }
    Show(*this, "Confetti",
         outcome == Outcome::MovedUp || (outcome == Outcome::Stayed && newLeague == LeagueType::Legend));
    engine::Tweens::DelayedCall(0.75f, [] { AudioManager::PlayAudio(AudioType::TournamentReward); }).SetTarget(this);
    const Texts texts = TextsFor(outcome, place, oldTier, newTier, newLeague);
    Show(*this, "Congratulation", outcome == Outcome::MovedUp);
    Show(*this, "Title", outcome != Outcome::MovedUp);
    SetLabel(*this, "Title", texts.title);
    SetLabel(*this, "Content", texts.content);
}

void LeagueResultScreen::OnClaimClicked() {
    // The flag lets a repeated press, or a press after a failed commit, pass without reducing the
    // delayed amounts again.
    if (!_released) {
        _released = true;
        for (const RewardData& r : rewardData)
            if (r.Amount > 0) InventoryHelper::ReduceDelayed(r.Type, r.Amount);
    }
    // Taken into a local and cleared before anything else runs, so a second press finds no
    // callback and the caller's sequence continues only once.
    auto done = std::move(_onFlowComplete);
    _onFlowComplete = nullptr;
    HideScreen();
    if (canStartNewTournament) {
        auto intro = std::make_shared<TournamentIntroScreenParameters>();
        // The caller's callback travels on with the intro, so its sequence resumes after the
        // intro's flow and not at the claim.
        intro->onFlowComplete = std::move(done);
        ScreenManager::ShowScreen(ScreenType::TournamentIntroScreen, intro, "", "league_result");
        return;
    }
    if (done) done();
}

}  // namespace quorlin
