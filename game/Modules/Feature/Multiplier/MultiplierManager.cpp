/*
 * Computes the score multiplier as the product of the win-streak, x2 and level-type factors, and
 * keeps the x2 grants and the tokens that fly to the gauge. AddX2Multiplier adds time that is held
 * back, and ReduceX2Delay releases it when the grant lands. Tokens enter through
 * RegisterCollectible, are launched by CollectibleExists and leave through
 * OnCollectibleArriveOnTarget, which raises the divide event and runs the waiting flow action
 * after the last one. The static methods share one State object, while counters and the free day
 * are persisted.
 */
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "engine/DelayedCall.h"
#include "engine/Object.h"
#include "engine/Statics.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierCollectible.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
using P = MultiplierManager::PersistedTypes;
constexpr int kIntMax = std::numeric_limits<int>::max();
// The levels searched for the first one of another type than Normal.
constexpr int kLastSearchedLevel = 999;

struct State {
    // Once found, the level is kept across scenes; a scene unload resets the failed search alone.
    std::optional<int> firstMultipliedOpenLevel;
    // A search that found no such level is not repeated within one scene:
    // the levels index does not change there, and the search reads 999 rows.
    bool searchedWithoutResult = false;
    // What each x2 grant still holds back, oldest first, so that a landing
    // releases exactly its own grant.
    std::deque<int> heldGrants;
    // The first value is false when a grant is added and true when it is released; the second
    // passes on isGoingToPlayButton.
    engine::Event<bool, bool> x2Activated;
    engine::Event<float> divide;
    engine::Event<float> dividerMultiplyRequested;
    // Raw pointers, which stay valid because a token reports its arrival at the latest when it is
    // destroyed, and is then removed.
    std::vector<MultiplierCollectible*> collectibles;
    // Room for one waiting flow step: a new launch replaces the action stored before.
    std::function<void()> flowAction;
    GameEventRegistration levelStart;
    engine::Event<SceneType>::Handle sceneUnload;
};
State& S() { return engine::StaticState<State>::Get(); }

void Add(const PersistedItem<int>& item, int delta) {
    PersistenceManager::Set(item, PersistenceManager::Get(item) + delta);
}

std::string LeagueRankForAnalytics() {
    const std::vector<LeagueViewData> rankings = LeagueHelper::GetRankings(false);
    // The place counts from 1, and "-1" stands for a user who is not in the rankings.
    for (size_t i = 0; i < rankings.size(); ++i)
        if (rankings[i].IsUser) return std::to_string(i + 1);
    return "-1";
}
}  // namespace

const std::map<LevelType, float>& MultiplierManager::LevelMultiplierMap() {
    static const std::map<LevelType, float> map{{LevelType::Normal, 1.0f},
                                                {LevelType::Medium, 2.0f},
                                                {LevelType::Hard, 3.0f},
                                                {LevelType::SuperHard, 4.0f},
                                                {LevelType::SurvivorMode, 1.0f}};
    return map;
}

namespace {
float TableFactor(LevelType type) {
    const auto& map = MultiplierManager::LevelMultiplierMap();
    const auto it = map.find(type);
    // A type missing from the table counts as 1, which leaves the product unchanged.
    return it == map.end() ? 1.0f : it->second;
}
}  // namespace

void MultiplierManager::Init() {
    // Both registrations are stored in the shared state so that they outlive this call.
    S().levelStart =
        GameEventHubHelper::Register(GameEventType::LevelStart, &MultiplierManager::OnLevelStartGather, nullptr);
    S().sceneUnload = SceneHandler::OnSceneUnload().Subscribe(&MultiplierManager::OnSceneUnload);
}

bool MultiplierManager::LevelMultiplierEnabled() {
    return ConfigSystem::GetBool(ConfigKey::LevelTypeMultiplierEnabled);
}
int MultiplierManager::LevelMultiplierOpenLevel() {
    return ConfigSystem::GetInt(ConfigKey::LevelTypeMultiplierOpenLevel);
}
int MultiplierManager::X2MultiplierOpenLevel() { return ConfigSystem::GetInt(ConfigKey::X2Multiplier_OpenLevel); }
bool MultiplierManager::X2MultiplierEnabled() { return ConfigSystem::GetBool(ConfigKey::X2Multiplier_IsEnabled); }
// Looks at the level alone; whether the feature is switched on is a separate question, answered by
// X2MultiplierEnabled.
bool MultiplierManager::IsOpen() { return LevelHelper::GetLevelIndex() >= X2MultiplierOpenLevel(); }

namespace {
bool LevelTypeFactorApplies() {
    return MultiplierManager::LevelMultiplierEnabled() &&
           LevelHelper::GetLevelIndex() >= MultiplierManager::LevelMultiplierOpenLevel();
}
float WinStreakFactor() {
    // A closed or inactive streak gives 1, so callers can multiply by the result without a check.
    return WinStreakMultiplierManager::IsOpen() && WinStreakMultiplierManager::IsMultiplierActive()
               ? WinStreakMultiplierManager::GetCurrentMultiplierAmount()
               : 1.0f;
}
}  // namespace

int MultiplierManager::GetFirstNonNormalLevelIndex() {
    // kIntMax means "no such level": std::min in GetFirstMultipliedLevel then passes over it.
    if (!LevelTypeFactorApplies()) return kIntMax;
    State& s = S();
    // Without a levels index (before the content has loaded) there is
    // nothing to search yet; the next call tries again.
    if (!LevelAddressableHelper::LevelsInfo()) return s.firstMultipliedOpenLevel.value_or(kIntMax);
    if (!s.firstMultipliedOpenLevel && !s.searchedWithoutResult) {
        // The search starts at level 1, not at the open level, and stops at the first type other
        // than Normal: Normal, Normal, Medium gives 3. SurvivorMode stops it too, although its
        // factor is 1.
        for (int i = 1; i <= kLastSearchedLevel; ++i) {
            if (LevelHelper::GetLevelType(i) != LevelType::Normal) {
                s.firstMultipliedOpenLevel = i;
                break;
            }
        }
        s.searchedWithoutResult = !s.firstMultipliedOpenLevel;
    }
    return s.firstMultipliedOpenLevel.value_or(kIntMax);
}

int MultiplierManager::GetFirstMultipliedLevel() {
    // The earliest of the three features decides: with a first non-Normal level of 12, a streak
    // opening at 20 and x2 opening at 5, the result is 5.
    return std::min({GetFirstNonNormalLevelIndex(), WinStreakMultiplierManager::OpenLevel(), X2MultiplierOpenLevel()});
}

float MultiplierManager::GetTotalMultiplier() {
    const int level = LevelHelper::GetLevelIndex();
    // Below this level the total is 1 even if x2 time is left. Above it the factors multiply: a
    // streak of 3 with x2 active on a Hard level gives 3 x 2 x 3 = 18.
    if (level < GetFirstMultipliedLevel()) return 1.0f;
    float m = WinStreakFactor();
    if (IsX2Active()) m *= X2_MULTIPLIER_AMOUNT;
    if (LevelTypeFactorApplies()) m *= TableFactor(LevelHelper::GetLevelType(level));
    return m;
}

float MultiplierManager::GetTotalMultiplierForChallenge() {
    // Leaves out the level-type factor and, unlike GetTotalMultiplier, does not ask for a first
    // multiplied level.
    return (IsX2Active() ? X2_MULTIPLIER_AMOUNT : 1.0f) * WinStreakFactor();
}

float MultiplierManager::GetLevelMultiplier() { return GetLevelMultiplier(LevelHelper::GetLevelIndex()); }
float MultiplierManager::GetLevelMultiplier(int levelIndex) {
    // The plain table value, whatever the config switch and the open level say;
    // GetLevelTypeMultiplier is the one that respects them.
    return TableFactor(LevelHelper::GetLevelType(levelIndex));
}

float MultiplierManager::GetLevelTypeMultiplier(LevelType levelType) {
    return LevelTypeFactorApplies() ? TableFactor(levelType) : 1.0f;
}

bool MultiplierManager::IsX2Active() {
    // The item's amount is time, granted in seconds, so x2 counts as active while some is left.
    return InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier, true) > 0;
}

bool MultiplierManager::IsMultiplierGageOpen(bool isSuccessScreen) {
    // On the success screen the index is counted one back, so that the level just won decides:
    // with a first multiplied level of 5, an index of 5 counts as 4 there and the gauge stays
    // closed.
    return LevelHelper::GetLevelIndex() - (isSuccessScreen ? 1 : 0) >= GetFirstMultipliedLevel();
}

void MultiplierManager::AddX2Multiplier(X2MultiplierSourceType source, int seconds,
                                        const std::string& analyticsSource) {
    // Raised before the inventory changes, so listeners hear of the grant while the amount is
    // still the old one.
    S().x2Activated.Invoke(false, false);
    InventoryHelper::AddInventoryItem(RewardData(InventoryItemType::X2Multiplier, seconds), analyticsSource, "", true);
    // Star-collection grants are released by the reward screen that shows them.
    if (source != X2MultiplierSourceType::StarCollection) S().heldGrants.push_back(seconds);
    // Counted before the event is filled in, so that the numbers sent below include this grant.
    IncreaseX2MultiplierActivationCount(source);

    // Outside a tournament the league values are sent as "-1", which keeps the same set of
    // parameters in each event.
    const bool tournament = TournamentHelper::IsAnyTournamentActive();
    ParameterDictionary p;
    p.Set("multiplier_no", PersistenceManager::Get(P::X2MultiplierActivationCount));
    p.Set("multiplier_duration", std::to_string(seconds));
    p.Set("source", source == X2MultiplierSourceType::Rewarded ? "rewarded_ad" : "collection_event");
    p.Set("league_score", tournament ? std::to_string(LeagueHelper::GetLeagueTotalProgress()) : "-1");
    p.Set("league_rank", tournament ? LeagueRankForAnalytics() : "-1");
    p.Set("league_info", tournament ? LeagueHelper::GetLeagueInfoForAnalytics() : "-1");
    p.Set("league_multiplier_no",
          tournament ? std::to_string(PersistenceManager::Get(P::X2MultiplierActivationCountForLeague)) : "-1");
    p.Set("collection_multiplier_no",
          std::to_string(PersistenceManager::Get(P::X2MultiplierActivationCountForStarCollection)));
    AnalyticsManager::SendEvent(MultiplierGameEventKeys::X2MultiplierStart, std::move(p));
}

void MultiplierManager::ReduceX2Delay(bool isGoingToPlayButton) {
    int held = 0;
    // Takes the oldest grant: with 600 and 300 held, the first call releases 600 and the second
    // 300. An empty queue releases 0, yet listeners are still told of the landing.
    if (!S().heldGrants.empty()) {
        held = S().heldGrants.front();
        S().heldGrants.pop_front();
    }
    InventoryHelper::ReduceDelayed(InventoryItemType::X2Multiplier, held);
    S().x2Activated.Invoke(true, isGoingToPlayButton);
}

void MultiplierManager::IncreaseX2MultiplierActivationCount(X2MultiplierSourceType source) {
    // The first three counters rise together for each source. The league and star-collection ones
    // differ from the total because they have resets of their own.
    Add(P::X2MultiplierActivationCount, 1);
    Add(P::X2MultiplierActivationCountForLeague, 1);
    Add(P::X2MultiplierActivationCountForStarCollection, 1);
    if (source == X2MultiplierSourceType::Rewarded) Add(P::X2MultiplierActivationCountWithRewarded, 1);
}

void MultiplierManager::ResetX2MultiplierCountForLeague() {
    PersistenceManager::Set(P::X2MultiplierActivationCountForLeague, 0);
}
void MultiplierManager::ResetX2MultiplierCountForStarCollection() {
    PersistenceManager::Set(P::X2MultiplierActivationCountForStarCollection, 0);
}

void MultiplierManager::OnLevelStartGather(ParameterDictionary& parameters) {
    // The total is read as the level starts, so the event carries the factor in force at that
    // moment.
    parameters.Set(MultiplierGameEventKeys::MultiplierAmount, GetTotalMultiplier());
}

void MultiplierManager::OnSceneUnload(SceneType) {
    // The next scene may have another levels index, so a search that found nothing may run again.
    S().searchedWithoutResult = false;
    // x2 time owned below the open level is set to 0 here, as the feature is not open to the
    // player yet.
    if (InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier) > 0 && !IsOpen())
        InventoryHelper::SetInventoryItem(InventoryItemType::X2Multiplier, 0);
}

engine::Sink<bool, bool> MultiplierManager::onX2MultiplierActivated() { return S().x2Activated; }

bool MultiplierManager::CanGiveFreeMultiplier() {
    // One free grant per local day: with day 100 stored, day 101 allows the next, while day 100 or
    // a clock set back to 99 does not.
    return PersistenceManager::Get(P::FreeMultiplierDay) < DateTimeUtils::GetDayLocal();
}
void MultiplierManager::OnFreeMultiplierGive() {
    PersistenceManager::Set(P::FreeMultiplierDay, DateTimeUtils::GetDayLocal());
}
std::string MultiplierManager::GetX2MultiplierTimerString() { return CanGiveFreeMultiplier() ? "Free" : "10 Min"; }
bool MultiplierManager::IsX2MultiplierButtonOpen() { return LevelHelper::GetLevelIndex() >= X2MultiplierOpenLevel(); }
bool MultiplierManager::ShouldShowIntro() {
    // Equality rather than "at least" ties the introduction to the win that reaches the open
    // level; a player already past it does not get it.
    return MenuFlowManagerBase::IsAfterWin() && LevelHelper::GetLevelIndex() == X2MultiplierOpenLevel();
}

engine::Event<float>::Handle MultiplierManager::RegisterFromMultiplierAnimationFinish(
    std::function<void(float)> callback) {
    return S().divide.Subscribe(std::move(callback));
}
void MultiplierManager::UnregisterFromMultiplierAnimationFinish(engine::Event<float>::Handle& handle) {
    // Takes the caller's own handle by reference, since resetting that handle is what ends the
    // subscription.
    handle.Reset();
}
engine::Event<float>::Handle MultiplierManager::RegisterToDividerMultiplyRequested(
    std::function<void(float)> callback) {
    return S().dividerMultiplyRequested.Subscribe(std::move(callback));
}
void MultiplierManager::UnregisterFromDividerMultiplyRequested(engine::Event<float>::Handle& handle) { handle.Reset(); }
// Raises the same event as a landing token, so the gauge climbs by the factor without one.
void MultiplierManager::UpdateDividerOnStart(float factor) { S().divide.Invoke(factor); }
// Asks the gauge to drop by the factor; a later divide event with the same factor brings it back.
void MultiplierManager::TriggerDividerRequested(float factor) { S().dividerMultiplyRequested.Invoke(factor); }
engine::Sink<float> MultiplierManager::onDivide() { return S().divide; }

void MultiplierManager::RegisterCollectible(MultiplierCollectible* collectible) {
    // Register a token once: it reports a single arrival, which removes a single entry, so a
    // second entry would keep the flow waiting.
    if (collectible) S().collectibles.push_back(collectible);
}

int MultiplierManager::GetCollectibleCount() { return static_cast<int>(S().collectibles.size()); }

bool MultiplierManager::CollectibleExists(std::function<void()> onComplete) {
    // More than a query, as it also launches the tokens. False means onComplete was not kept and
    // the caller must run it; true means it runs after the last arrival.
    if (S().collectibles.empty()) return false;
    // Stored before the launches, so that a token arriving at once already finds it.
    S().flowAction = std::move(onComplete);
    // A copy: a token may arrive (and leave the list) while others launch.
    const std::vector<MultiplierCollectible*> launching = S().collectibles;
    for (MultiplierCollectible* collectible : launching) {
        // Each token waits for its own start delay. If it is destroyed meanwhile the call is
        // dropped, and its OnDestroy reports the arrival instead.
        engine::DelayedCalls::Add(collectible->StartDelay(),
                                  engine::WeakCall(collectible, &MultiplierCollectible::GoToTarget));
    }
    return true;
}

void MultiplierManager::OnCollectibleArriveOnTarget(MultiplierCollectible* collectible) {
    State& s = S();
    const auto it = std::find(s.collectibles.begin(), s.collectibles.end(), collectible);
    // A token that was not registered moves no gauge, but the check below still runs for it.
    if (it != s.collectibles.end()) {
        // Removed before the event, so a listener that asks for the count no longer sees this
        // token.
        s.collectibles.erase(it);
        s.divide.Invoke(collectible->MultiplyAmount());
    }
    if (s.collectibles.empty() && s.flowAction) {
        // Moved out and cleared before it runs: the action may lead to a new launch that stores
        // its own action, and clearing afterwards would wipe that one.
        auto action = std::move(s.flowAction);
        s.flowAction = nullptr;
        action();
    }
}

}  // namespace quorlin
