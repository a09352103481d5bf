#include "game/Modules/Utility/Version/MigrationChecker.h"

#include <array>
#include <string>
#include <utility>

#include "engine/PlayerPrefs.h"
#include "engine/Statics.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Inventory/InventoryPersistence.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
using engine::PlayerPrefs;
using T = InventoryItemType;

struct State {
    engine::Event<int, int>::Handle onVersionCheck;
};
State& S() { return engine::StaticState<State>::Get(); }

// The legacy save layout number the current builds write.
constexpr int kLegacySaveVersion = 12;

// Builds up to this one kept the inventory, level and purchase value under
// the old keys.
constexpr int kOldSaveLayoutBuild = 141;
constexpr int kPayerWithoutRecordsBuild = 72;
// The last build whose only tournament was the weekly league.
constexpr int kWeeklyLeagueOnlyBuild = 171;

constexpr std::array<std::pair<const char*, T>, 9> kOldCounts{{
    {"CoinAmount", T::Currency1},
    {"SwapBoosterAmount", T::Booster1},
    {"TeleportBoosterAmount", T::Booster2},
    {"WheelSpinTicketAmount", T::WheelSpinTicket},
    {"NoAds", T::NoAds},
    {"SkipAdAmount", T::SkipAdTicket},
    {"SwapBoosterRemainingTime", T::Booster1Timed},
    {"TeleportBoosterRemainingTime", T::Booster2Timed},
    {"X2MultiplierRemainingTime", T::X2Multiplier},
}};
constexpr std::array<std::pair<const char*, T>, 3> kOldEndTimes{{
    {"SwapBoosterEndTime", T::Booster1Timed},
    {"TeleportBoosterEndTime", T::Booster2Timed},
    {"X2MultiplierEndTime", T::X2Multiplier},
}};

// Moves an old key's value under its new key and deletes the old one; a key
// that is not there leaves the new value alone.
template <class Value, class Get, class Set>
void MoveKey(const char* oldKey, Get get, Set set) {
    if (!PlayerPrefs::HasKey(oldKey)) return;
    const Value value = get(oldKey);
    PlayerPrefs::DeleteKey(oldKey);
    set(value);
}

void MoveInt(const char* oldKey, const PersistedItem<int>& item) {
    MoveKey<int>(
        oldKey, [&item](const char* key) { return PlayerPrefs::GetInt(key, item.DefaultValue); },
        [&item](int v) { PersistenceManager::Set(item, v); });
}

void MoveString(const char* oldKey, const PersistedItem<std::string>& item) {
    MoveKey<std::string>(
        oldKey, [&item](const char* key) { return PlayerPrefs::GetString(key, item.DefaultValue); },
        [&item](const std::string& v) { PersistenceManager::Set(item, v); });
}

void MigrateOldSaveLayout() {
    for (const auto& [key, type] : kOldCounts)
        MoveKey<int>(
            key, [](const char* k) { return PlayerPrefs::GetInt(k, 0); },
            [type](int v) { InventoryPersistence::Set(type, v); });
    for (const auto& [key, type] : kOldEndTimes)
        MoveKey<int>(
            key, [](const char* k) { return PlayerPrefs::GetInt(k, 0); },
            [type](int v) { InventoryPersistence::SetEndTime(type, v); });
    MoveString("SpecialOfferSteps", SpecialOfferHelper::PersistedTypes::BoughtSpecialOffers);
    MoveInt("Level", LevelHelper::PersistedTypes::MainLevelIndex);
    MoveInt("CurrentAttemptCount", LevelHelper::PersistedTypes::LastStartedLevelAttemptNumber);
    MoveString("ltv_iap_all", LTVTracker::PersistenceTypes::iapLTV);
}
// Builds before the purchase records kept the payer segment by other means:
// a player with records is a payer from the first purchase on, and the
// oldest builds could mark a player without any purchase a payer.
// The league record's older forms: segments from the old win counts (the
// segment step keeps them), avatars for every bot.
void MigrateLeagueRecord() {
    // A player without a league record has nothing to migrate; the record is
    // made when the ladder first needs it, once the configuration is read.
    if (PersistenceManager::Get(TournamentDataHelper::PersistedTypes::LeaguePersistedData).empty()) return;
    LeagueHelper::MigrateLeagueAvatarsIfNeeded();
    LeagueHelper::MigrateSegmentation();
    LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    const int bots = static_cast<int>(record.BotNames.size());
    bool changed = false;
    if (record.BotIcons.size() < record.BotNames.size()) {
        const auto icons = LeagueHelper::GetRandomBotAvatarItems(AvatarElementType::Icon, bots, record.Seed);
        for (size_t i = record.BotIcons.size(); i < icons.size(); ++i) record.BotIcons.push_back(icons[i]);
        changed = true;
    }
    if (record.BotFrames.size() < record.BotNames.size()) {
        const auto frames = LeagueHelper::GetRandomBotAvatarItems(AvatarElementType::Frame, bots, record.Seed);
        for (size_t i = record.BotFrames.size(); i < frames.size(); ++i) record.BotFrames.push_back(frames[i]);
        changed = true;
    }
    if (changed) TournamentDataHelper::SavePersistedData();
}

// Builds up to 171 had only the weekly league: a player far enough on joins
// it with the two first tiers counted as done.
void MoveIntoTrophyLeague() {
    if (PersistenceManager::Get(TournamentDataHelper::PersistedTypes::LeaguePersistedData).empty()) return;
    LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    record.TournamentType = TournamentType::Tournament3;
    record.EndTimeSeconds = record.JoinTimeSeconds + DateTimeUtils::WEEK_IN_SECONDS;
    TournamentPersistedData& tiers = TournamentHelper::TournamentPersistedData();
    tiers.TournamentStatuses = {TournamentStatus::Completed, TournamentStatus::Completed, TournamentStatus::Active};
    tiers.PreviousTournament = TournamentType::Tournament3;
    TournamentDataHelper::SavePersistedData();
    TournamentHelper::UpdatePersistedData();
    if (record.BotNames.empty()) TournamentHelper::TryStartNewTournament(true);
}

void MigratePayerSegment(int lastVersion) {
    LTVTracker::MigrateSegment();
    if (lastVersion > kPayerWithoutRecordsBuild) return;
    if (SegmentationHelper::GetPlayerSegment(SegmentGroup::IAP).Segment == PlayerSegment::Payer &&
        LTVTracker::GetIAPRecords().empty())
        SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::NonPayer,
                                                   LevelHelper::GetLevelIndex(),
                                                   DateTimeUtils::GetSecondsSinceEpochUTC());
}
}  // namespace

void MigrationChecker::Init() {
    S().onVersionCheck = VersionHelper::OnVersionCheck().Subscribe(&MigrationChecker::OnVersionCheck);
    PersistenceManagerOld::SetVersion(kLegacySaveVersion);
}

void MigrationChecker::OnVersionCheck(int lastVersion, int) {
    MigrateLeagueRecord();

    if (lastVersion <= kOldSaveLayoutBuild) {
        MigrateOldSaveLayout();
        MigratePayerSegment(lastVersion);
    }

    if (InventoryHelper::GetInventoryItem(T::NoAds) > 0) SpecialOfferHelper::SetSpecialOfferStep(0);

    for (const PurchaseRecord& record : LTVTracker::GetIAPRecords()) {
        if (record.productId != "special_offer_1") continue;
        InventoryHelper::SetInventoryItem(T::NoAds, 1);
        SpecialOfferHelper::SpecialOfferBought(SpecialOfferTrackType::Normal, 0);
        break;
    }

    // A first start has no earlier build (0) and nothing to move.
    if (lastVersion > 0 && lastVersion <= kWeeklyLeagueOnlyBuild && LevelHelper::GetLevelIndex() >= 15)
        MoveIntoTrophyLeague();
}

}  // namespace quorlin
