/*
 * Keeps the star collection's weekly schedule, its stored record and its steps, and answers what
 * the last addition changed. The schedule cuts a week into three slots with rising ids; a stored
 * id below the current one means the event has ended. AddProgress saves the new progress, grants
 * the rewards of completed steps and reports the points, while the size of the addition is kept
 * only in memory. Queries with beforeAdd subtract that size, so callers can show both states until
 * ResetLastAddedProgress makes them equal. The collection stays closed until RefreshOpenState has
 * run.
 */
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Inventory/RewardDataExtensions.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {
namespace {
using P = StarCollectionHelper::PersistedTypes;
using Data = StarCollectionHelper::PersistedData;
constexpr const char* kContext = "StarCollectionHelper";
constexpr int kNotYet = std::numeric_limits<int>::max();
// 1970-01-06 00:00 UTC, the Tuesday on which week 0 of the schedule begins.
constexpr int64_t kFirstWeekStart = int64_t{DateTimeUtils::EPOCK_WEEK_FIRST_DAY_DIFF} +
                                    int64_t{StarCollectionHelper::DAY_OFFSET} * DateTimeUtils::DAY_SECONDS;
// First day and the day after the last of each slot, counted from Tuesday.
constexpr int kSlotFirstDay[3] = {0, 2, 4};
// Each end is the next slot's first day, so the slots cover the week without a gap: days 0 to 1, 2
// to 3 and 4 to 6. SlotOfDay and GetEventLengthType have to agree with these tables.
constexpr int kSlotEndDay[3] = {2, 4, 7};

struct State {
    bool isEnable = false;
    int openLevel = std::numeric_limits<int>::max();
    // Not part of the stored record: after a restart it is 0, and the states before and after the
    // addition coincide.
    int lastAddedProgress = 0;
    int increaseAmount = StarCollectionHelper::INCREASE_PROGRESS_COUNT;
    // Step files by name, read once each; an empty one is missing or broken.
    std::map<std::string, StarCollectionHelper::EventData> files;
    engine::Event<SceneType>::Handle sceneUnload;
    GameEventRegistration levelSuccess;
};
State& S() { return engine::StaticState<State>::Get(); }

int64_t Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }

int SlotOfDay(int day) { return day <= 1 ? 0 : day <= 3 ? 1 : 2; }

// The end of an id's slot in epoch seconds.
int64_t SlotEnd(int id) {
    // An id is 3 * week + slot. Id 7 is slot 1 of week 2, so it ends 2 * 7 + 4 = 18 days after the
    // first Tuesday. The id must not be negative, which Parse ensures for stored ones.
    const int64_t week = id / 3;
    return kFirstWeekStart + week * DateTimeUtils::WEEK_IN_SECONDS +
           int64_t{kSlotEndDay[id % 3]} * DateTimeUtils::DAY_SECONDS;
}
int SlotLengthDays(int id) { return kSlotEndDay[id % 3] - kSlotFirstDay[id % 3]; }

const char* LengthName(EventLengthType type) { return type == EventLengthType::Day3 ? "Long" : "Short"; }

// An empty result rejects the whole step, and LoadFile then drops the whole file: one bad reward
// closes the collection instead of leaving a step with less to pay.
std::optional<StarCollectionHelper::StepData> ReadStep(const nlohmann::json& json, const std::string& path) {
    if (!json.is_object()) return std::nullopt;
    StarCollectionHelper::StepData step;
    const auto chest = json.find("ChestType");
    const auto target = json.find("Target");
    const auto rewards = json.find("Reward");
    if (chest == json.end() || !chest->is_number_integer() || target == json.end() || !target->is_number_integer() ||
        rewards == json.end() || !rewards->is_array() || rewards->empty())
        return std::nullopt;
    step.ChestType = chest->get<int>();
    step.Target = target->get<int>();
    // A step without stars to collect would be completed by no addition and
    // would divide the bar's fill by zero.
    if (step.ChestType < 0 || step.ChestType > 3 || step.Target < 1) return std::nullopt;
    for (const nlohmann::json& r : *rewards) {
        std::optional<RewardData> reward = RewardData::FromJson(r);
        if (!reward || reward->Amount <= 0) {
            engine::Log::Error(std::string(kContext) + ": a reward of " + path + " is not valid");
            return std::nullopt;
        }
        step.Reward.push_back(*reward);
    }
    return step;
}

StarCollectionHelper::EventData LoadFile(const std::string& path) {
    StarCollectionHelper::EventData data;
    const auto text = engine::Resources::LoadText(path);
    // With exceptions off, broken text parses to a discarded value. That is no object, so it ends
    // in the same error as a missing file.
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto steps = json.is_object() ? json.find("Steps") : json.end();
    if (!json.is_object() || steps == json.end() || !steps->is_array() || steps->empty()) {
        engine::Log::Error(std::string(kContext) + ": " + path +
                           " is missing or holds no \"Steps\"; the star collection stays closed");
        return data;
    }
    for (const nlohmann::json& entry : *steps) {
        std::optional<StarCollectionHelper::StepData> step = ReadStep(entry, path);
        if (!step) {
            engine::Log::Error(std::string(kContext) + ": a step of " + path +
                               " needs ChestType 0..3, a Target of at least 1 and rewards; the star collection "
                               "stays closed");
            return {};
        }
        data.Steps.push_back(std::move(*step));
    }
    return data;
}

const StarCollectionHelper::EventData& File(EventLengthType type) {
    const std::string path = std::string("StarCollection/StarCollectionData") + LengthName(type) +
                             std::to_string(ConfigSystem::GetInt(ConfigKey::StarCollectionDifficulty));
    State& s = S();
    auto it = s.files.find(path);
    // A failed load is kept as well, so its error is logged once and the file is not tried again.
    // References handed out stay valid as more files are added, because std::map does not move its
    // entries.
    if (it == s.files.end()) it = s.files.emplace(path, LoadFile(path)).first;
    return it->second;
}

// Both lengths have to load, because the stored event and the next slot may differ in length.
bool DataReadable() { return !File(EventLengthType::Day2).Steps.empty() && !File(EventLengthType::Day3).Steps.empty(); }

// Reads the record without throwing on broken text. The result may be partly filled when ok is
// false, so ok has to be checked first.
Data Parse(const std::string& text, bool& ok) {
    Data data;
    ok = false;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return data;
    auto readInt = [&json](const char* key, int& out) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_number_integer()) return false;
        out = it->get<int>();
        return true;
    };
    int length = 0;
    if (!readInt("Id", data.Id) || !readInt("EventLengthType", length) || !readInt("Progress", data.Progress) ||
        !readInt("WinStreakStartStep", data.WinStreakStartStep))
        return data;
    data.EventLengthType = length == 1 ? EventLengthType::Day3 : EventLengthType::Day2;
    ok = data.Id >= 0 && data.Progress >= 0;
    return data;
}

// Sums the targets of the first stepsCount steps, which is the total progress at which the step
// with that index begins. With targets 10, 20 and 30, a count of 2 gives 30; a count past the end
// gives the full 60.
int Cumulative(int stepsCount) {
    const auto& steps = StarCollectionHelper::GetEventData().Steps;
    int sum = 0;
    for (int i = 0; i < stepsCount && i < static_cast<int>(steps.size()); ++i)
        sum += steps[static_cast<size_t>(i)].Target;
    return sum;
}

// Both views come from one stored number: 15 stored with 7 last added reads as 8 before and 15
// after.
int ProgressOf(bool beforeAdd) {
    const int progress = StarCollectionHelper::GetPersistedData().Progress;
    return beforeAdd ? progress - S().lastAddedProgress : progress;
}

bool WinStreakOpen() { return LevelHelper::GetLevelIndex() >= WinStreakMultiplierManager::OpenLevel(); }
}  // namespace

void StarCollectionHelper::Init() { S().sceneUnload = SceneHandler::OnSceneUnload().Subscribe(&RefreshOpenState); }

void StarCollectionHelper::RegisterToGameEventHub() {
    S().levelSuccess = GameEventHubHelper::Register(GameEventType::LevelSuccess, &OnLevelSuccessGather, nullptr);
}

void StarCollectionHelper::OnLevelSuccessGather(ParameterDictionary& parameters) {
    // Only looks: a skipped level would carry "complete_type", which changes nothing here.
    (void)parameters.TryGet("complete_type");
}

void StarCollectionHelper::RefreshOpenState(SceneType) {
    State& s = S();
    // Level indexes up to 4 keep the feature off, whatever the configured open level is.
    s.isEnable = ConfigSystem::GetBool(ConfigKey::StarCollectionEnabled) && LevelHelper::GetLevelIndex() > 4;
    s.openLevel = ConfigSystem::GetInt(ConfigKey::StarCollectionOpenLevel);
}

bool StarCollectionHelper::IsEnable() { return S().isEnable; }
int StarCollectionHelper::OpenLevel() { return S().openLevel; }

// The level is tested before DataReadable, so this call loads no step file for a player who has
// not reached it.
bool StarCollectionHelper::IsOpen() {
    return IsEnable() && LevelHelper::GetLevelIndex() >= OpenLevel() && DataReadable();
}

// Judged by the progress before the addition, so stars that complete the collection still have a
// bar to fill. With a total of 60, going from 55 to 60 keeps it active until the addition is
// reset.
bool StarCollectionHelper::IsBarActive() { return IsOpen() && ProgressOf(true) < GetMaximumTarget(); }

// Grows by one from slot to slot, also across weeks: the last slot of week 2 is 8, the first of
// week 3 is 9. Comparing two ids therefore compares their slots in time.
int StarCollectionHelper::GetId() {
    return SlotOfDay(DateTimeUtils::GetDayOfWeekUTCWithOffset(DAY_OFFSET)) +
           3 * DateTimeUtils::GetWeekSinceEpochUTCWithOffset(DAY_OFFSET);
}

EventLengthType StarCollectionHelper::GetEventLengthType() {
    return DateTimeUtils::GetDayOfWeekUTCWithOffset(DAY_OFFSET) > 3 ? EventLengthType::Day3 : EventLengthType::Day2;
}

int StarCollectionHelper::GetEventLength() { return GetEventLengthType() == EventLengthType::Day3 ? 3 : 2; }

// The slot's last day, counted from Tuesday: 1, 3 or 6.
int StarCollectionHelper::GetEventTargetDay() {
    return kSlotEndDay[SlotOfDay(DateTimeUtils::GetDayOfWeekUTCWithOffset(DAY_OFFSET))] - 1;
}

bool StarCollectionHelper::IsEventFinished() { return GetPersistedData().Id < GetId(); }

int StarCollectionHelper::GetRemainingSeconds() {
    // A stored event of a later slot (the clock was moved back) runs to the end of its own slot.
    const int id = std::max(GetPersistedData().Id, GetId());
    return static_cast<int>(std::max<int64_t>(0, SlotEnd(id) - Now()));
}

std::string StarCollectionHelper::GetRemainingTimeString() {
    if (IsEventFinished()) return "ENDED";
    return DateTimeUtils::GetSecondsString(GetRemainingSeconds());
}

// Reads and parses the store on every call, and writes to it when there is no usable record, so a
// plain query can replace the stored text. The result is a copy; changes to it count only after
// SetPersistedData.
StarCollectionHelper::PersistedData StarCollectionHelper::GetPersistedData() {
    const std::string text = PersistenceManager::Get(P::StarCollectionPersistedData);
    if (!text.empty()) {
        bool ok = false;
        Data data = Parse(text, ok);
        if (ok) return data;
        engine::Log::Error(std::string(kContext) + ": the stored record cannot be read; a fresh one replaces it");
    }
    Data fresh;
    fresh.EventLengthType = GetEventLengthType();
    fresh.WinStreakStartStep = kNotYet;
    SetPersistedData(fresh);
    return fresh;
}

void StarCollectionHelper::SetPersistedData(const PersistedData& data) {
    // Parse looks for these same keys and rejects a record in which one is missing or not an
    // integer.
    const nlohmann::json json{{"Id", data.Id},
                              {"EventLengthType", static_cast<int>(data.EventLengthType)},
                              {"Progress", data.Progress},
                              {"WinStreakStartStep", data.WinStreakStartStep}};
    PersistenceManager::Set(P::StarCollectionPersistedData, json.dump());
}

void StarCollectionHelper::StartEvent() {
    const Data stored = GetPersistedData();
    const int id = GetId();
    // Only a later slot starts an event: the slot of a clock moved back (or
    // the running slot itself) would pay its steps a second time.
    if (id <= stored.Id) {
        engine::Log::Warning(std::string(kContext) + ": slot " + std::to_string(id) + " is not after the stored " +
                             std::to_string(stored.Id) + "; the stored event goes on");
        return;
    }
    // Cleared together with the progress: a leftover addition of 7 against a progress of 0 would
    // put the state before it at -7.
    S().lastAddedProgress = 0;
    Data data;
    data.Id = id;
    data.EventLengthType = GetEventLengthType();
    data.Progress = 0;
    data.WinStreakStartStep = WinStreakOpen() ? 0 : kNotYet;
    SetPersistedData(data);
    MultiplierManager::ResetX2MultiplierCountForStarCollection();
}

// Follows the stored event's length, not the running slot's, so an ended event that has not been
// replaced keeps its own steps.
const StarCollectionHelper::EventData& StarCollectionHelper::GetEventData() {
    return File(GetPersistedData().EventLengthType);
}

int StarCollectionHelper::GetCollectionLength() { return static_cast<int>(GetEventData().Steps.size()); }
int StarCollectionHelper::GetMaximumTarget() { return Cumulative(GetCollectionLength()); }

// Answers the first step that is not yet full. With targets 10, 20 and 30, a progress of 9 gives 0
// and 10 already gives 1, since a met target completes its step. From 60 on it gives 3, one past
// the last index.
int StarCollectionHelper::GetStepForProgress(int progress) {
    const auto& steps = GetEventData().Steps;
    int sum = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        sum += steps[i].Target;
        if (progress < sum) return static_cast<int>(i);
    }
    return static_cast<int>(steps.size());
}

int StarCollectionHelper::GetStepDataIndex(bool beforeAdd) { return GetStepForProgress(ProgressOf(beforeAdd)); }

// Null for an index outside the steps, including the one GetStepForProgress gives for a completed
// collection, so callers have to check.
const StarCollectionHelper::StepData* StarCollectionHelper::GetStepData(int index) {
    const auto& steps = GetEventData().Steps;
    return index >= 0 && index < static_cast<int>(steps.size()) ? &steps[static_cast<size_t>(index)] : nullptr;
}

int StarCollectionHelper::GetStepTarget(int index) {
    const StepData* step = GetStepData(index);
    return step ? step->Target : 0;
}

const StarCollectionHelper::StepData* StarCollectionHelper::GetCurrentStepData(bool beforeAdd) {
    return GetStepData(GetStepDataIndex(beforeAdd));
}

// Not limited to the step's range: a progress of 15 asked for step 0 gives 15 even if its target
// is 10. Callers clamp where it matters.
int StarCollectionHelper::GetProgressInStep(int index, bool beforeAdd) {
    return ProgressOf(beforeAdd) - Cumulative(index);
}

bool StarCollectionHelper::IsEventCompleted(bool beforeAdd) {
    // Without steps the total is 0 and a progress of 0 would already count as complete; the first
    // test rules that out.
    return GetMaximumTarget() > 0 && ProgressOf(beforeAdd) >= GetMaximumTarget();
}

bool StarCollectionHelper::IsRewardWon() { return GetStepDataIndex(true) < GetStepDataIndex(false); }

std::vector<std::pair<int, RewardData>> StarCollectionHelper::GetEarnedRewardDataWithIndex() {
    std::vector<std::pair<int, RewardData>> out;
    const int after = GetStepDataIndex(false);
    // The step reached is left out, as it is still being filled. With targets 10, 20 and 30, going
    // from 8 to 35 collects the rewards of steps 0 and 1.
    for (int i = GetStepDataIndex(true); i < after; ++i)
        if (const StepData* step = GetStepData(i))
            for (const RewardData& reward : step->Reward) out.emplace_back(i, reward);
    return out;
}

std::vector<RewardData> StarCollectionHelper::GetEarnedRewardData() {
    std::vector<RewardData> out;
    for (const auto& [index, reward] : GetEarnedRewardDataWithIndex()) out.push_back(reward);
    return out;
}

int StarCollectionHelper::GetLastAddedProgress() { return S().lastAddedProgress; }
// Only the view changes: stored progress and granted rewards stay, while IsRewardWon turns false
// and the earned list becomes empty.
void StarCollectionHelper::ResetLastAddedProgress() { S().lastAddedProgress = 0; }

int StarCollectionHelper::AddProgress(float multiplierAmount, int progress, bool isDebug) {
    // The cast drops the fraction: 3 stars at a multiplier of 1.5 make 4.5 and count as 4.
    const int amount = static_cast<int>((isDebug ? 1.0f : multiplierAmount) * static_cast<float>(progress));
    Data data = GetPersistedData();
    const int total = GetMaximumTarget();
    // Limited to the room left, so the addition cannot carry the progress past the total: at 55 of
    // 60, an amount of 12 adds 5. The rest is not kept, yet the function still returns 12.
    const int added = std::clamp(amount, 0, std::max(0, total - data.Progress));
    const int progressBefore = data.Progress;
    const int stepBefore = GetStepForProgress(progressBefore);
    // Set once, at the first addition with the win streak open, to the step after the current one.
    // Later additions leave it alone.
    if (WinStreakOpen() && data.WinStreakStartStep == kNotYet) data.WinStreakStartStep = stepBefore + 1;
    data.Progress += added;
    S().lastAddedProgress = added;
    // Saved before the grants below, so a step whose rewards are being paid already counts as
    // completed in the record.
    SetPersistedData(data);
    const int stepAfter = GetStepForProgress(data.Progress);

    // Every completed step pays now, held back until the reward screen shows
    // it. Each grant reports its own "inventory_gain": no second report.
    for (int i = stepBefore; i < stepAfter; ++i) {
        const StepData* step = GetStepData(i);
        if (!step) continue;
        const std::string stepNumber = std::to_string(i + 1);
        for (const RewardData& reward : step->Reward) {
            if (reward.Type == InventoryItemType::X2Multiplier)
                MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::StarCollection, reward.Amount,
                                                   "collection_event");
            else
                InventoryHelper::AddInventoryItem(reward, "star_collection", stepNumber, true);
        }
    }

    // One report per step the addition touched.
    const int64_t end = SlotEnd(data.Id);
    // The window comes from the stored id, so stars added after the slot has passed are still
    // reported under their own event.
    const int64_t start = end - int64_t{SlotLengthDays(data.Id)} * DateTimeUtils::DAY_SECONDS;
    const std::string info = std::to_string(data.Id) + "," + std::to_string(start) + "," + std::to_string(end);
    const std::string multiplier = FormatFixed(isDebug ? 1.0 : MultiplierManager::GetTotalMultiplier(), 1);
    int left = added;
    // Splits the addition over the steps. From 8 to 15 with targets 10 and 20, step 0 takes min(7,
    // 2) = 2 and ends at 10, then step 1 takes the remaining 5 and ends at 5. The length test is
    // needed once the collection is complete, when stepAfter is one past the last index.
    for (int i = stepBefore; i <= stepAfter && i < GetCollectionLength(); ++i) {
        const int target = GetStepTarget(i);
        const int offset = Cumulative(i);
        const int before = std::clamp(progressBefore - offset, 0, target);
        const int after = std::clamp(data.Progress - offset, 0, target);
        const int points = std::min(left, target - before);
        // Passes over a step that was only just opened by an exact hit on the target before it.
        // When nothing was added, no step is reported.
        if (points == 0) continue;
        ParameterDictionary p;
        p.Set("collection_event_info", info);
        p.Set("current_stage", std::to_string(i + 1));
        // The number of completed steps after this one took its share. The step reached is still
        // open and counts only those before it, so both reports of the example above send 1.
        p.Set("completed_stage", std::to_string(i == stepAfter ? i : i + 1));
        p.Set("points_earned", std::to_string(points));
        p.Set("multiplier", multiplier);
        p.Set("cum_points_earned", std::to_string(after));
        p.Set("stage_target", std::to_string(target));
        p.Set("is_updated", WinStreakOpen() ? "1" : "0");
        AnalyticsManager::SendEvent("star_collection", std::move(p));
        left -= points;
    }
    return amount;
}

std::optional<engine::Sprite> StarCollectionHelper::StepData::GetSprite() const {
    switch (ChestType) {
        case 1: return SpriteLibraryHelper::GetSprite(SpriteType::StarCollectionChestSmall, SpriteStyle::Default);
        case 2: return SpriteLibraryHelper::GetSprite(SpriteType::StarCollectionChestMedium, SpriteStyle::Default);
        case 3: return SpriteLibraryHelper::GetSprite(SpriteType::StarCollectionChestBig, SpriteStyle::Default);
        default:
            // A step loaded from a file has at least one reward; the check covers a StepData
            // filled in some other way.
            if (Reward.empty()) return std::nullopt;
            return SpriteLibraryHelper::GetSprite(Reward.front().Type, SpriteStyle::Ribbon);
    }
}

std::string StarCollectionHelper::StepData::GetAmount() const {
    if (IsChest() || Reward.empty()) return "";
    return RewardDataExtensions::GetText(Reward.front());
}

void StarCollectionHelper::IncreaseStarCollection() {
    // The debug flag takes the amount without a multiplier. Loading the menu again then lets a
    // newly built bar pick up the addition in its Awake.
    AddProgress(1, S().increaseAmount, true);
    SceneHandler::LoadScene(SceneType::Menu, "SR IncreaseStarCollection", false);
}

}  // namespace quorlin
