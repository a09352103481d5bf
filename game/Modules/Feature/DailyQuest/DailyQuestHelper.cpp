/*
 * Runs the daily quests: game events add progress to a per-day record, and the screens and the
 * button read that record and claim from it. The authored files are loaded once on first use, and
 * if any of them fails its checks the open level becomes INT_MAX, which closes the feature. Reads
 * of the record go through GetPersistedData, which also loads the save and starts a new day when
 * the UTC day has advanced, so even a getter may write and raise events. Writes go through
 * SetPersistedData, which keeps memory and storage equal.
 */
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Game/LevelType.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/UI/BoosterPanel/BoosterController.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
constexpr const char* kQuestFile = "EventData/DailyQuest";
constexpr const char* kParametersFile = "EventData/DailyQuestParameters";
constexpr const char* kRewardsFile = "EventData/DailyQuestRewards";
// The day types the cycle steps through (0, then 1, 2, 1, 2, ...).
constexpr size_t kDayTypeCount = 3;
constexpr size_t kGiftCount = 3;

struct Data {
    // Set only when all three files pass their checks. After a failure the other fields may be
    // half filled, so the list accessors test this before indexing.
    bool valid = false;
    DailyQuestData quests;
    DailyQuestParametersData parameters;
    // Indexed by day type, then gift, then reward within the gift.
    std::vector<std::vector<std::vector<RewardData>>> rewards;
};

struct State {
    std::optional<Data> data;
    std::optional<DailyQuestPersistedData> record;
    // The empty members give the getters something lasting to return by reference while the quests
    // are closed.
    DailyQuestPersistedData empty;
    DailyQuestDayData emptyDay;
    std::vector<std::vector<RewardData>> noRewards;
    std::vector<int> noGifts;
    engine::Event<DailyQuestId> progress;
    engine::Event<> questChange;
    engine::Event<> notificationChange;
    GameEventRegistration hub;
    engine::Subscriptions sources;
};
State& S() { return engine::StaticState<State>::Get(); }

// Returns false so that a reader can log and leave in one statement.
bool Fail(const std::string& why) {
    engine::Log::Error("DailyQuestHelper: " + why + "; the daily quests stay closed");
    return false;
}

std::optional<nlohmann::json> ReadFile(const char* path) {
    const auto text = engine::Resources::LoadText(path);
    // Parsing with exceptions off yields a discarded value for bad text, and missing text leaves a
    // null one. Both become nullopt below.
    nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (json.is_discarded() || json.is_null()) return std::nullopt;
    return json;
}

bool ReadInt(const nlohmann::json& object, const char* key, int& out) {
    const auto it = object.is_object() ? object.find(key) : object.end();
    if (it == object.end() || !it->is_number_integer()) return false;
    // Read wide and then range-checked, so 5000000000 is refused instead of being cut down to some
    // other int. The output is untouched on failure.
    const auto value = it->get<long long>();
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool ReadQuests(const nlohmann::json& json, DailyQuestData& out) {
    const auto days = json.is_object() ? json.find("days") : json.end();
    if (days == json.end() || !days->is_array()) return Fail(std::string(kQuestFile) + " holds no \"days\" list");
    // More than three types are accepted, but the daily step never moves on to a fourth.
    if (days->size() < kDayTypeCount) return Fail(std::string(kQuestFile) + " holds fewer than 3 day types");
    for (const nlohmann::json& day : *days) {
        const auto quests = day.is_object() ? day.find("quests") : day.end();
        // The upper limit is the record's row count, because each quest needs its own claim slot.
        if (quests == day.end() || !quests->is_array() || quests->empty() ||
            quests->size() > static_cast<size_t>(DailyQuestPersistedData::RowCount))
            return Fail(std::string(kQuestFile) + ": a day type needs 1 to 5 quests");
        DailyQuestDayData parsed;
        for (const nlohmann::json& quest : *quests) {
            DailyQuestItemData item;
            int id = 0;
            if (!ReadInt(quest, "star", item.star) || !ReadInt(quest, "questId", id) ||
                !ReadInt(quest, "target", item.target) || item.star < 0 || item.target < 1)
                return Fail(std::string(kQuestFile) + ": a quest needs \"star\" >= 0, \"questId\" and \"target\" >= 1");
            const auto known = DailyQuestIdFromNumber(id);
            // Nothing in this game uses a third booster: such a quest could never be done.
            if (!known || *known == DailyQuestId::Booster3Use)
                return Fail(std::string(kQuestFile) + ": quest id " + std::to_string(id) + " cannot be played");
            item.questId = *known;
            parsed.quests.push_back(item);
        }
        out.days.push_back(std::move(parsed));
    }
    return true;
}

bool ReadParameters(const nlohmann::json& json, DailyQuestParametersData& out) {
    const std::string file = kParametersFile;
    if (!ReadInt(json, "openLevel", out.openLevel) || !ReadInt(json, "rewardedStarReward", out.rewardedStarReward) ||
        !ReadInt(json, "maxStarCount", out.maxStarCount) || out.rewardedStarReward < 0 || out.maxStarCount < 1)
        return Fail(file + " needs \"openLevel\", \"rewardedStarReward\" >= 0 and \"maxStarCount\" >= 1");
    // Calling find needs no type check here: ReadInt has already failed for anything that is not
    // an object.
    const auto gifts = json.find("giftStars");
    if (gifts == json.end() || !gifts->is_array() || gifts->size() != kGiftCount)
        return Fail(file + " needs three \"giftStars\"");
    int previous = 0;
    for (const nlohmann::json& gift : *gifts) {
        // Starting from 0, each threshold must exceed the last. With a maximum of 30, the stars 5,
        // 15, 30 pass, while 5, 5, 30 fail at the second. The upper bound keeps the last gift
        // reachable, since claimed stars are clamped to that maximum.
        if (!gift.is_number_integer() || gift.get<long long>() <= previous || gift.get<long long>() > out.maxStarCount)
            return Fail(file + ": \"giftStars\" must rise and stay within \"maxStarCount\"");
        previous = gift.get<int>();
        out.giftStars.push_back(previous);
    }
    return true;
}

bool ReadRewards(const nlohmann::json& json, size_t dayTypes, std::vector<std::vector<std::vector<RewardData>>>& out) {
    const std::string file = kRewardsFile;
    // Day types and their gifts are matched by position, so the list must be at least as long as
    // the quest file's.
    if (!json.is_array() || json.size() < dayTypes) return Fail(file + " needs the gifts of every day type");
    for (const nlohmann::json& day : json) {
        if (!day.is_array() || day.size() != kGiftCount) return Fail(file + ": a day type needs three gifts");
        auto& gifts = out.emplace_back();
        for (const nlohmann::json& gift : day) {
            if (!gift.is_array() || gift.empty()) return Fail(file + ": a gift needs its rewards");
            auto& rewards = gifts.emplace_back();
            for (const nlohmann::json& reward : gift) {
                auto parsed = RewardData::FromJson(reward);
                if (!parsed) return Fail(file + ": a gift holds an invalid reward");
                rewards.push_back(*parsed);
            }
        }
    }
    return true;
}

const Data& GetData() {
    State& s = S();
    if (s.data) return *s.data;
    Data data;
    const auto quests = ReadFile(kQuestFile);
    const auto parameters = ReadFile(kParametersFile);
    const auto rewards = ReadFile(kRewardsFile);
    if (!quests || !parameters || !rewards)
        Fail("a data file is missing or unreadable");
    else
        data.valid = ReadQuests(*quests, data.quests) && ReadParameters(*parameters, data.parameters) &&
                     ReadRewards(*rewards, data.quests.days.size(), data.rewards);
    // A failed load is kept too, so the files are not read again and the error is not repeated on
    // every call.
    s.data = std::move(data);
    return *s.data;
}

// An index outside the cycle goes back to 0, which repairs a damaged save at the next change of
// day.
int NextDayIndex(int dayIndex) {
    switch (dayIndex) {
        case 0: return 1;
        case 1: return 2;
        case 2: return 1;
        default: return 0;
    }
}

nlohmann::json ToJson(const DailyQuestPersistedData& r) {
    nlohmann::json progress = nlohmann::json::object();
    // Progress is keyed by the quest's name, not its number, and FromJson looks the names up
    // again. Renaming a quest would lose its saved progress.
    for (const auto& [id, amount] : r.ProgressData) progress[std::string(DailyQuestIdName(id))] = amount;
    return {{"Day", r.Day},
            {"DayIndex", r.DayIndex},
            {"ClaimData", r.ClaimData},
            {"ClaimedStarCount", r.ClaimedStarCount},
            {"RewardedUsed", r.RewardedUsed},
            {"ProgressData", progress}};
}

std::optional<DailyQuestPersistedData> FromJson(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    DailyQuestPersistedData r;
    const auto claims = json.is_object() ? json.find("ClaimData") : json.end();
    const auto progress = json.is_object() ? json.find("ProgressData") : json.end();
    // These fields are all required, and text that is not a JSON object fails here as well. The
    // caller then starts a fresh record.
    if (!ReadInt(json, "Day", r.Day) || !ReadInt(json, "DayIndex", r.DayIndex) ||
        !ReadInt(json, "ClaimedStarCount", r.ClaimedStarCount) || !ReadInt(json, "RewardedUsed", r.RewardedUsed) ||
        claims == json.end() || !claims->is_array() || progress == json.end() || !progress->is_object())
        return std::nullopt;
    // Tolerates a list of another length: surplus entries are ignored and missing ones stay
    // unclaimed.
    for (size_t i = 0; i < claims->size() && i < r.ClaimData.size(); ++i)
        r.ClaimData[i] = (*claims)[i].is_boolean() && (*claims)[i].get<bool>();
    for (const auto& [name, amount] : progress->items()) {
        const auto id = DailyQuestIdFromName(name);
        if (id && amount.is_number_integer()) r.ProgressData[*id] = amount.get<int>();
    }
    return r;
}

void Store(const DailyQuestPersistedData& record) { DailyQuestHelper::SetPersistedData(record); }

// Today's record, writable; only reached at or above the open level.
DailyQuestPersistedData& Current() {
    // Called for its effect: it loads the record or moves it to today. Below the open level it
    // returns early without filling the record, and the dereference below would have no value to
    // refer to.
    DailyQuestHelper::GetPersistedData();
    return *S().record;
}

void NotifyButton() { S().notificationChange.Invoke(); }

void OnLevelSuccess(ParameterDictionary& parameters) {
    int64_t index = 0;
    const ParamValue* value = parameters.TryGet("level_index");
    if (!value || !value->TryGetInteger(index)) return;
    // Tests the level that was won, while AddDailyQuestProgression tests the player's current
    // level, so both must have reached the open level. A SuperHard win counts towards both level
    // quests.
    if (index >= DailyQuestHelper::OpenLevel() && DailyQuestHelper::IsDataValid()) {
        DailyQuestHelper::AddDailyQuestProgression(DailyQuestId::LevelWin, 1);
        if (LevelHelper::GetLevelType(static_cast<int>(index)) == LevelType::SuperHard)
            DailyQuestHelper::AddDailyQuestProgression(DailyQuestId::LevelWinSuperHard, 1);
    }
    NotifyButton();
}
}  // namespace

// Connects the game's events to quest progress; no progress is recorded from them until this has
// run. The handlers add progress first and notify the button second, so that the dot is worked out
// from the updated record.
void DailyQuestHelper::AddListeners() {
    State& s = S();
    s.hub = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, &OnLevelSuccess);
    s.sources.Add(BoosterController::OnBoosterUsed().Subscribe([](BoosterType type) {
        switch (type) {
            case BoosterType::Booster3: AddDailyQuestProgression(DailyQuestId::Booster3Use, 1); break;
            case BoosterType::Booster2: AddDailyQuestProgression(DailyQuestId::Booster2Use, 1); break;
            case BoosterType::Booster1: AddDailyQuestProgression(DailyQuestId::Booster1Use, 1); break;
            case BoosterType::None: break;
        }
        NotifyButton();
    }));
    s.sources.Add(LevelRaceHelper::OnRaceStart([] {
        AddDailyQuestProgression(DailyQuestId::LevelRace, 1);
        NotifyButton();
    }));
    s.sources.Add(MultiplierManager::onX2MultiplierActivated().Subscribe([](bool isAfterAnim, bool) {
        // The activation reported after the animation adds no progress and only refreshes the
        // button.
        if (!isAfterAnim) AddDailyQuestProgression(DailyQuestId::ActivateX2Multiplier, 1);
        NotifyButton();
    }));
}

bool DailyQuestHelper::IsDataValid() { return GetData().valid; }

// Closed data opens at no level.
int DailyQuestHelper::OpenLevel() { return IsDataValid() ? GetData().parameters.openLevel : INT_MAX; }
int DailyQuestHelper::RewardedStarReward() { return GetData().parameters.rewardedStarReward; }
int DailyQuestHelper::MaxStarCount() { return GetData().parameters.maxStarCount; }
const std::vector<int>& DailyQuestHelper::giftStars() {
    return IsDataValid() ? GetData().parameters.giftStars : S().noGifts;
}

// The common gate for the feature. With invalid data it compares against INT_MAX, so callers need
// no separate validity test.
bool DailyQuestHelper::IsEntryLevelPassed() { return LevelHelper::GetLevelIndex() >= OpenLevel(); }

// Returns today's record, creating it if needed. The reference points into shared state that a
// later write or day change overwrites, so copy any value that must outlast such a call.
const DailyQuestPersistedData& DailyQuestHelper::GetPersistedData() {
    State& s = S();
    if (!IsEntryLevelPassed()) return s.empty;
    const int today = DateTimeUtils::GetDayUTC();
    if (!s.record) {
        const std::string stored = PersistenceManager::Get(PersistedTypes::DailyQuestPersistedData);
        if (!stored.empty()) {
            s.record = FromJson(stored);
            if (!s.record)
                engine::Log::Error("DailyQuestHelper: the stored day's record is unreadable; a new day starts");
        }
        if (!s.record) {
            DailyQuestPersistedData fresh;
            fresh.Day = today;
            Store(fresh);
            return *s.record;
        }
    }
    // A record dated today or later is kept, so setting the clock back does not start another day.
    if (s.record->Day >= today) return *s.record;
    DailyQuestPersistedData fresh;
    fresh.Day = today;
    // Advances one step however many days were missed: a record of day 100 with index 1, read on
    // day 103, becomes day 103 with index 2. Claims, stars and progress start from zero.
    fresh.DayIndex = NextDayIndex(s.record->DayIndex);
    Store(fresh);
    // Raised after storing, so a listener that reads the record gets the new day and returns at
    // the date check above instead of entering this branch again.
    s.questChange.Invoke();
    return *s.record;
}

void DailyQuestHelper::SetPersistedData(const DailyQuestPersistedData& data) {
    // The argument may be a reference to this same record, as in the Store calls below. The
    // assignment then leaves it unchanged and the call only saves it.
    S().record = data;
    PersistenceManager::Set(PersistedTypes::DailyQuestPersistedData, ToJson(data).dump());
}

void DailyQuestHelper::AddDailyQuestProgression(DailyQuestId id, int amount) {
    if (!IsEntryLevelPassed()) return;
    DailyQuestPersistedData& record = Current();
    // A quest without an entry starts from 0. The sum is not capped at the target, so readers
    // compare with >=.
    record.ProgressData[id] += amount;
    Store(record);
    S().progress.Invoke(id);
}

int DailyQuestHelper::GetCollectedStarCount() { return GetPersistedData().ClaimedStarCount; }

int DailyQuestHelper::GetDailyQuestProgression(DailyQuestId id) {
    const auto& progress = GetPersistedData().ProgressData;
    const auto it = progress.find(id);
    return it == progress.end() ? 0 : it->second;
}

int DailyQuestHelper::GetDailyQuestDayIndex() { return GetPersistedData().DayIndex; }
int DailyQuestHelper::GetRewardedUsedCount() { return GetPersistedData().RewardedUsed; }

const DailyQuestDayData& DailyQuestHelper::GetCurrentDayData() {
    if (!IsDataValid()) return S().emptyDay;
    const auto& days = GetData().quests.days;
    // Reading the index may itself begin a new day, so the quests chosen below belong to today.
    const int index = GetDailyQuestDayIndex();
    // A stored index outside the authored types (an edited save) shows the first.
    return days[index >= 0 && static_cast<size_t>(index) < days.size() ? static_cast<size_t>(index) : 0];
}

const std::vector<std::vector<RewardData>>& DailyQuestHelper::GetRewardData() {
    if (!IsDataValid()) return S().noRewards;
    const auto& rewards = GetData().rewards;
    const int index = GetDailyQuestDayIndex();
    return rewards[index >= 0 && static_cast<size_t>(index) < rewards.size() ? static_cast<size_t>(index) : 0];
}

bool DailyQuestHelper::IsQuestIndexClaimed(int row) {
    const auto& claims = GetPersistedData().ClaimData;
    return row >= 0 && static_cast<size_t>(row) < claims.size() && claims[static_cast<size_t>(row)];
}

const std::array<bool, DailyQuestPersistedData::RowCount>& DailyQuestHelper::GetPersistedClaimData() {
    return GetPersistedData().ClaimData;
}

bool DailyQuestHelper::AreAllGiftsClaimed() {
    const auto& gifts = giftStars();
    // The last threshold is the highest, so reaching it covers every gift. Without gifts the
    // answer is false.
    return !gifts.empty() && GetCollectedStarCount() >= gifts.back();
}

bool DailyQuestHelper::AnyClaimExists() {
    const auto& quests = GetCurrentDayData().quests;
    for (size_t i = 0; i < quests.size(); ++i)
        if (!IsQuestIndexClaimed(static_cast<int>(i)) &&
            GetDailyQuestProgression(quests[i].questId) >= quests[i].target)
            return true;
    return false;
}

bool DailyQuestHelper::IsNotificationAvailable() {
    // No dot shows once the stars are at their maximum, even if a finished quest is still
    // unclaimed, since claiming it could add nothing.
    return AnyClaimExists() && IsEntryLevelPassed() && GetCollectedStarCount() < MaxStarCount();
}

bool DailyQuestHelper::ShouldShowReminderForQuest(DailyQuestId id) {
    const auto& quests = GetCurrentDayData().quests;
    // Finds the first row with this id; its position also serves as the claim slot checked below.
    const auto it = std::find_if(quests.begin(), quests.end(), [id](const auto& q) { return q.questId == id; });
    if (it == quests.end()) return false;
    const int level = LevelHelper::GetLevelIndex();
    // Levels 10 and 12 teach the swap and the teleport: no reminder over the lesson.
    if ((id == DailyQuestId::Booster1Use || id == DailyQuestId::Booster2Use) && (level == 10 || level == 12))
        return false;
    if (!IsEntryLevelPassed() || AreAllGiftsClaimed() || IsQuestIndexClaimed(static_cast<int>(it - quests.begin())))
        return false;
    return GetDailyQuestProgression(id) < it->target;
}

void DailyQuestHelper::ClaimQuestItem(int starCount, int index) {
    if (!IsEntryLevelPassed() || index < 0 || index >= DailyQuestPersistedData::RowCount) return;
    DailyQuestPersistedData& record = Current();
    record.ClaimData[static_cast<size_t>(index)] = true;
    // With a maximum of 30, claiming 5 stars at 28 gives 30, not 33.
    record.ClaimedStarCount = std::clamp(record.ClaimedStarCount + starCount, 0, MaxStarCount());
    // Claiming raises none of the events here; a caller that wants the dot refreshed uses
    // RaiseButtonNotificationChange.
    Store(record);
}

void DailyQuestHelper::RewardedUsed() {
    if (!IsEntryLevelPassed()) return;
    DailyQuestPersistedData& record = Current();
    ++record.RewardedUsed;
    // The bonus stars share the claimed total and its limit, so they count towards the gifts just
    // as quest stars do.
    record.ClaimedStarCount = std::clamp(record.ClaimedStarCount + RewardedStarReward(), 0, MaxStarCount());
    Store(record);
}

engine::Sink<DailyQuestId> DailyQuestHelper::onProgress() { return S().progress; }
engine::Sink<> DailyQuestHelper::onQuestChange() { return S().questChange; }
engine::Sink<> DailyQuestHelper::OnButtonNotificationChange() { return S().notificationChange; }
void DailyQuestHelper::RaiseButtonNotificationChange() { NotifyButton(); }

}  // namespace quorlin
