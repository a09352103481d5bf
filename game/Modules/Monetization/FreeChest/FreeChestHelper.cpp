/*
 * Decides whether the free chest is open, which chest of a repeating cycle comes next and when it
 * can be claimed. The chest list is read from its data file on every GetData call, while progress
 * is a persisted last index and last claim time, both written by OnClaim. The current rewards are
 * derived from that index, so they must be fetched before OnClaim moves it on.
 */
#include "game/Modules/Monetization/FreeChest/FreeChestHelper.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2OutBucket.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
constexpr const char* kDataFile = "EventData/FreeChest";

struct State {
    engine::Event<> claimEvent;
};
State& S() { return engine::StaticState<State>::Get(); }

// The stored claim time and the comparisons against it must come from this same clock, or the
// waiting time would be off by the difference.
int64_t Now() { return DateTimeUtils::GetSecondsSinceEpochLocal(); }
}  // namespace

bool FreeChestHelper::IsEnabled() { return ConfigSystem::GetBool(ConfigKey::FreeChestEnabled); }

int FreeChestHelper::OPEN_LEVEL() { return ConfigSystem::GetInt(ConfigKey::FreeChestOpenLevel); }

bool FreeChestHelper::IsEntryLevelPassed() { return LevelHelper::GetLevelIndex() >= OPEN_LEVEL() && IsEnabled(); }

// With the feature enabled and the level reached, the chest still stays closed if the data yields
// no chests.
bool FreeChestHelper::IsOpen() { return IsEntryLevelPassed() && !GetData().rewardData.empty(); }

FreeChestData FreeChestHelper::GetData() {
    FreeChestData data;
    const auto text = engine::Resources::LoadText(kDataFile);
    // With exceptions turned off, malformed text parses to a discarded value that is not an
    // object, so it takes the same error path as a missing file.
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto chests = json.is_object() ? json.find("rewardData") : json.end();
    if (!json.is_object() || chests == json.end() || !chests->is_array()) {
        engine::Log::Error(std::string("FreeChestHelper: ") + kDataFile +
                           " is missing or holds no \"rewardData\" list");
        return data;
    }
    for (const nlohmann::json& chest : *chests) {
        const auto rewards = chest.is_object() ? chest.find("rewards") : chest.end();
        if (!chest.is_object() || rewards == chest.end() || !rewards->is_array()) {
            engine::Log::Error(std::string("FreeChestHelper: a chest of ") + kDataFile + " has no \"rewards\" list");
            continue;
        }
        FreeChestRewardData entry;
        for (const nlohmann::json& reward : *rewards)
            if (auto parsed = RewardData::FromJson(reward)) entry.rewards.push_back(*parsed);
        // A chest whose rewards all fail to parse is still added, empty, and keeps its place in
        // the cycle. One without a rewards list was skipped above, which moves later chests up by
        // one.
        data.rewardData.push_back(std::move(entry));
    }
    return data;
}

int FreeChestHelper::GetNextClaimIndex() {
    const int count = static_cast<int>(GetData().rewardData.size());
    // No chest to give: there is nothing to count modulo.
    if (count == 0) return 0;
    const int last = PersistenceManager::Get(PersistedTypes::LastFreeChestIndex);
    // A stored index from a longer cycle (or a negative one) still lands in range.
    const int next = (last + 1) % count;
    // In C++ the remainder takes the sign of the dividend. With three chests, a stored 2 wraps to
    // 0 and a stored 7 gives 2, while a stored -5 gives -1, which is lifted to 2.
    return next < 0 ? next + count : next;
}

std::vector<RewardData> FreeChestHelper::GetCurrentRewards() {
    FreeChestData data = GetData();
    // The next index is 0 for an empty list too, so indexing without this check would read past
    // the end.
    if (data.rewardData.empty()) return {};
    return data.rewardData[static_cast<size_t>(GetNextClaimIndex())].rewards;
}

// In whole seconds, more than the refresh time minus one means at least the refresh time, so the
// chest opens in the very second GetSecondsLeftToClaim reaches 0.
bool FreeChestHelper::CanGetFreeChest() {
    return IsOpen() &&
           Now() - PersistenceManager::Get(PersistedTypes::LastFreeChestTime) > FREE_CHEST_REFRESH_SECONDS - 1;
}

// The result is not clamped: it turns negative once the wait is over. The sum is done in 64 bits
// so that adding the refresh time cannot overflow an int.
int FreeChestHelper::GetSecondsLeftToClaim() {
    return static_cast<int>(PersistenceManager::Get(PersistedTypes::LastFreeChestTime) +
                            int64_t{FREE_CHEST_REFRESH_SECONDS} - Now());
}

void FreeChestHelper::OnClaim(bool isFree) {
    // The next index is worked out from the stored one, so each call moves the cycle on by one
    // chest.
    PersistenceManager::Set(PersistedTypes::LastFreeChestIndex, GetNextClaimIndex());
    // A claim with isFree set advances the cycle but leaves the running wait untouched.
    if (!isFree) PersistenceManager::Set(PersistedTypes::LastFreeChestTime, static_cast<int>(Now()));
    // Raised last, so listeners that query the helper see the new index and time.
    S().claimEvent.Invoke();
}

engine::Sink<> FreeChestHelper::ClaimEvent() { return S().claimEvent; }

void FreeChestHelper::PlaySagaItemFlyAnimation(const CurvedCollect2Bucket& flyParameters,
                                               std::function<void()> onComplete) {
    auto [target, rect] = RewardTargetHelper::TryGetTarget(RewardTargetType::Shop);
    if (!target || !rect) {
        // No shop button in this scene: nothing to fly to, the flow goes on.
        if (onComplete) onComplete();
        return;
    }
    // The target may be destroyed before the flight lands, so the callback keeps a tracked handle
    // and looks it up again instead of holding the raw pointer.
    engine::Tracked<RewardTarget> shopTarget(target);
    CurvedCollect2Manager::PlayTo(
        flyParameters, rect,
        [shopTarget] {
            if (RewardTarget* t = shopTarget.Get())
                if (ShopButton* button = t->GetComponent<ShopButton>()) button->PlayCollectAnim();
        },
        std::move(onComplete));
}

}  // namespace quorlin
