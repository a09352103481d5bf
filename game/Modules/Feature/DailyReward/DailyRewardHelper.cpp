/*
 * Decides whether a login reward is due, which day of the cycle it is, and what that day holds.
 * The reward table is loaded on first use, checked as a whole and cached under its config number,
 * while the claim day and index live in persistence. A caller checks ShouldGetDailyReward, takes
 * the index from GetDailyRewardDayToClaim and passes it to OnClaim, which moves both answers on.
 */
#include "game/Modules/Feature/DailyReward/DailyRewardHelper.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
struct State {
    // Empty until the first load, so the first comparison with a key always differs.
    std::optional<std::string> loadedKey;
    DailyRewardData data;
};
State& S() { return engine::StaticState<State>::Get(); }

DailyRewardData Load(const std::string& path) {
    DailyRewardData table;
    const auto text = engine::Resources::LoadText(path);
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so fails the check below just as a missing file does.
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto entries = json.is_object() ? json.find("data") : json.end();
    if (!json.is_object() || entries == json.end() || !entries->is_array()) {
        engine::Log::Error("DailyRewardHelper: " + path + " is missing or holds no \"data\" list");
        return table;
    }
    for (const nlohmann::json& entry : *entries) {
        const auto reward = entry.is_object() ? entry.find("reward") : entry.end();
        // An entry that is no object, or has no "reward", ends up as nullopt here and takes the
        // same error path as a reward that fails to parse.
        std::optional<RewardData> parsed = reward != entry.end() ? RewardData::FromJson(*reward) : std::nullopt;
        if (!parsed) {
            engine::Log::Error("DailyRewardHelper: a day of " + path + " has no valid \"reward\"");
            // One bad day rejects the whole table, since dropping it alone would shift every later
            // reward to an earlier day.
            return {};
        }
        DailyRewardItemData day;
        const auto number = entry.find("day");
        if (number != entry.end() && number->is_number_integer()) day.day = number->get<int>();
        const auto gift = entry.find("isGiftBox");
        day.isGiftBox = gift != entry.end() && gift->is_boolean() && gift->get<bool>();
        day.reward = *parsed;
        table.data.push_back(day);
    }
    // The calendar shows seven days and the cycle wraps after the seventh: a
    // shorter table would leave days without a reward.
    if (table.data.size() < static_cast<size_t>(DailyRewardHelper::CycleLength)) {
        engine::Log::Error("DailyRewardHelper: " + path + " holds " + std::to_string(table.data.size()) +
                           " days, the calendar needs 7; the calendar stays closed");
        return {};
    }
    if (table.data.size() > static_cast<size_t>(DailyRewardHelper::CycleLength)) {
        engine::Log::Warning("DailyRewardHelper: " + path + " holds more than 7 days; only the first 7 are used");
        table.data.resize(DailyRewardHelper::CycleLength);
    }
    return table;
}
}  // namespace

const DailyRewardData& DailyRewardHelper::Data() {
    State& s = S();
    // The number picks the table; read as a number, a remote value can only
    // ever name one of the built-in tables.
    const std::string key = std::to_string(ConfigSystem::GetInt(ConfigKey::DailyRewardJson));
    // The key is stored even when Load returns an empty table, so a broken table is logged once
    // and not read again until the number changes. The returned reference points into this cache,
    // and its contents are replaced on such a change.
    if (s.loadedKey != key) {
        s.data = Load("EventData/DailyReward" + key);
        s.loadedKey = key;
    }
    return s.data;
}

const std::vector<DailyRewardItemData>& DailyRewardHelper::GetDailyRewardItems() { return Data().data; }

bool DailyRewardHelper::ShouldGetDailyReward() {
    // The level is tested first, so the table isn't loaded for this check below MIN_LEVEL.
    return LevelHelper::GetLevelIndex() >= MIN_LEVEL && !GetDailyRewardItems().empty() &&
           PersistenceManager::Get(PersistedTypes::DailyRewardLastClaimDate) < DateTimeUtils::GetDayUTC();
}

int DailyRewardHelper::GetDailyRewardDayToClaim() {
    // A stored index out of range (an older or edited save) still lands in the cycle.
    const int next = (PersistenceManager::Get(PersistedTypes::LastClaimedDailyRewardIndex) + 1) % CycleLength;
    // The remainder keeps the sign of a negative number: a stored -3 gives -2, which becomes 5.
    return next < 0 ? next + CycleLength : next;
}

void DailyRewardHelper::OnClaim(int rewardIndex) {
    // From here on GetDailyRewardDayToClaim names the following day, so the index being claimed
    // has to be read before this call.
    PersistenceManager::Set(PersistedTypes::DailyRewardLastClaimDate, DateTimeUtils::GetDayUTC());
    PersistenceManager::Set(PersistedTypes::LastClaimedDailyRewardIndex, rewardIndex);
}

}  // namespace quorlin
