/*
 * Runs the level race between the player and simulated bots. The only stored facts are in one
 * persisted record, cached in the shared State; bot progress, rankings and the end of the race are
 * computed from that record, the event data and the current time on each call. Participate writes
 * a new record, level wins reach TryAddProgress through the hub registered in Init, and ResetRace
 * puts the empty record back. Changes go through SetPersistedData, which keeps the cache and the
 * stored text equal.
 */
#include "game/LevelRace/LevelRaceHelper.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Game/GameEndType.h"
#include "game/Game/GameParameters.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
struct GenericNameLimit {
    int lowerLevelLimit;
    int min;
    int max;
};
// The first row whose limit is above the level applies, so the rows must ascend: level 29 gives 2
// or 3 generic names, level 30 gives 1 or 2, and from 150 on there are none.
constexpr GenericNameLimit kGenericUsernameLevelLimits[] = {{30, 2, 3}, {150, 1, 2}, {INT_MAX, 0, 0}};

struct State {
    std::optional<LevelRacePersistedData> record;
    std::optional<LevelRaceEventData> data;
    int dataKey = INT_MIN;  // the LevelRaceJson value the data was read for
    engine::Event<> raceStart;
    engine::Event<SceneType>::Handle sceneUnload;
    GameEventRegistration hub;
};
State& S() { return engine::StaticState<State>::Get(); }

int Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }

std::vector<std::string> ReadNameList() {
    std::vector<std::string> names;
    const auto text = engine::Resources::LoadText("FakeNames");
    if (!text) return names;
    size_t start = 0;
    // The last line needs no line break: its end is the text size, and the following start then
    // lies past it and ends the loop. Text that ends in a line break yields one more empty line,
    // which is dropped below.
    while (start <= text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A blank line is no name: drawing it again and again could never end.
        if (line.find_first_not_of(" \t") != std::string::npos) names.push_back(std::move(line));
        start = end + 1;
    }
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether the player's entry goes before bot b's.
bool UserBeats(const LevelRacePersistedData& r, int goal, int botProgress, int botIndex) {
    // More levels win. A tie below the goal favours the player; a tie at the goal goes to the
    // earlier finish, and in the same second the bot stays ahead. With a goal of 10, 7 against 7
    // puts the player first, but 10 against 10 compares finish times.
    const int l = r.levelsPassed;
    if (l > botProgress) return true;
    if (l < botProgress) return false;
    if (l < goal) return true;
    return static_cast<int64_t>(r.lastProgressSeconds) < LevelRaceHelper::GetFinishSecondsForBot(botIndex);
}
}  // namespace

void LevelRaceHelper::Init() {
    State& s = S();
    s.sceneUnload = SceneHandler::OnSceneUnload().Subscribe([](SceneType) { OnSceneUnload(); });
    s.hub = GameEventHubHelper::Register(GameEventType::LevelSuccess, &OnLevelSuccessGather, &OnLevelSuccessDistribute);
}

// IsOpen also fails when the event data, the name list or the banner is missing, so a running race
// is reset in those cases as well.
void LevelRaceHelper::OnSceneUnload() {
    // A race ends without reward when the feature is switched off or the
    // level index falls below the open level.
    if (!IsOpen() && GetState() == LevelRaceState::InRace) ResetRace();
}

bool LevelRaceHelper::IsEnable() { return ConfigSystem::GetBool(ConfigKey::LevelRaceEnabled); }
int LevelRaceHelper::OpenLevel() { return ConfigSystem::GetInt(ConfigKey::LevelRaceOpenLevel); }

bool LevelRaceHelper::IsOpen() {
    if (!IsEnable() || LevelHelper::GetLevelIndex() < OpenLevel()) return false;
    if (!GetEventData()) return false;
    if (!engine::Resources::Exists("FakeNames") || !engine::Resources::Exists(_prefabPath)) {
        engine::Log::Error("The level race's name list or banner is missing; the race stays closed");
        return false;
    }
    return true;
}

bool LevelRaceHelper::IsEntryLevelPassed() { return LevelHelper::GetLevelIndex() >= OpenLevel(); }

const LevelRaceEventData* LevelRaceHelper::GetEventData() {
    State& s = S();
    const int key = ConfigSystem::GetInt(ConfigKey::LevelRaceJson);
    if (key != s.dataKey) {
        // The key is noted before loading, so a failed load is logged once and not tried again
        // until the configured key changes. A change of key also replaces the data, so pointers
        // returned earlier must not be kept across it.
        s.dataKey = key;
        s.data.reset();
        const std::string path = fmt::format(fmt::runtime(LevelRaceFeatureData::DataPath), key);
        if (const auto text = engine::Resources::LoadText(path)) {
            std::string error;
            s.data = LevelRaceEventData::Parse(*text, error);
            if (!s.data) engine::Log::Error("Level race data " + path + " is unusable: " + error);
        } else {
            engine::Log::Error("Level race data missing: " + path);
        }
    }
    return s.data ? &*s.data : nullptr;
}

// Without event data the goal and the duration are both 0: TryAddProgress then refuses every win
// and IsEnded answers true.
int LevelRaceHelper::GetLevelGoal() {
    const auto* data = GetEventData();
    return data ? data->levelGoal : 0;
}

int LevelRaceHelper::GetRaceDuration() {
    const auto* data = GetEventData();
    return data ? data->raceDuration : 0;
}

// The first call loads the record, and an empty store is filled with the reset record. The
// reference points into the cache, so a later SetPersistedData changes what it shows; copy the
// record before editing it.
const LevelRacePersistedData& LevelRaceHelper::GetPersistedData() {
    State& s = S();
    if (!s.record) {
        const std::string text = PersistenceManager::Get(PersistedTypes::PersistedDataString);
        if (text.empty()) {
            s.record = LevelRacePersistedData{};
            PersistenceManager::Set(PersistedTypes::PersistedDataString, s.record->ToJson());
        } else {
            s.record = LevelRacePersistedData::FromJson(text);
        }
    }
    return *s.record;
}

void LevelRaceHelper::SetPersistedData(const LevelRacePersistedData& record) {
    S().record = record;
    PersistenceManager::Set(PersistedTypes::PersistedDataString, record.ToJson());
}

void LevelRaceHelper::ResetRace() { SetPersistedData(LevelRacePersistedData{}); }
LevelRaceState LevelRaceHelper::GetState() { return GetPersistedData().state; }
int LevelRaceHelper::GetLevelsPassed() { return GetPersistedData().levelsPassed; }

// Capped at the race's duration, so bots stand still once time is up and the remaining time does
// not go below 0. For a duration of 3600, a start at 1000 and a clock at 5000, 4000 becomes 3600.
// The subtraction is done in 64 bits to avoid overflow.
int LevelRaceHelper::GetPassedSeconds() {
    return static_cast<int>(
        std::min<int64_t>(GetRaceDuration(), static_cast<int64_t>(Now()) - GetPersistedData().startSeconds));
}

int LevelRaceHelper::GetRemainingSeconds() { return GetRaceDuration() - GetPassedSeconds(); }

// Ranks count from 0, as in GetUserRank; a rank outside the list gives no rewards.
std::vector<RewardData> LevelRaceHelper::GetRewardsForRank(int rank) {
    const auto* data = GetEventData();
    if (!data || rank < 0 || rank >= static_cast<int>(data->rankRewards.size())) return {};
    return data->rankRewards[static_cast<size_t>(rank)].rewards;
}

const LevelRaceBotDifficultyData* LevelRaceHelper::GetCurrentDifficultyData() {
    const auto* data = GetEventData();
    const int d = GetPersistedData().difficulty;
    if (!data || d < 0 || d >= static_cast<int>(data->progress.size())) return nullptr;
    return &data->progress[static_cast<size_t>(d)];
}

// The result repeats for the same level, seed, name list and player name. The number of generic
// names is drawn first and then one name after another from the same stream, so adding or
// reordering draws changes the names an existing seed gives.
std::vector<std::string> LevelRaceHelper::GetFakeNames(int level, int seed) {
    engine::RandomStream draw(static_cast<uint64_t>(static_cast<uint32_t>(seed)), 0);
    const std::vector<std::string> list = ReadNameList();
    int count = 0;
    for (const auto& limit : kGenericUsernameLevelLimits)
        if (limit.lowerLevelLimit > level) {
            // The upper bound of Range is exclusive, hence the added 1: a row of 2 to 3 calls
            // Range(2, 4).
            count = draw.Range(limit.min, limit.max + 1);
            break;
        }
    const std::string player = ProfileHelper::GetPlayerName();
    std::vector<std::string> names;
    auto generic = [&] {
        // 8999 numbers for at most four names: a free one is found at once;
        // the bound only guards the loop.
        std::string name;
        for (int tries = 0; tries < 1000; ++tries) {
            name = "Player" + std::to_string(draw.Range(1000, 9999));
            if (name != player && !Contains(names, name)) break;
        }
        return name;
    };
    for (int i = 0; i < LevelRaceFeatureData::BotCount; ++i) {
        if (i < count) {
            names.push_back(generic());
            continue;
        }
        // The unused names are collected again for each bot, so no two bots share one. When the
        // list runs out, a generic name takes its place.
        std::vector<std::string> free;
        for (const auto& name : list)
            if (!Contains(names, name)) free.push_back(name);
        names.push_back(free.empty() ? generic()
                                     : free[static_cast<size_t>(draw.Range(0, static_cast<int>(free.size())))]);
    }
    return names;
}

// Replaces whatever record was there. A lastProgressSeconds of 0 marks that no level has been won
// yet, which GetEvtParameters relies on. The record is saved before the start event, so listeners
// already see the new race.
void LevelRaceHelper::Participate() {
    LevelRacePersistedData record;
    const int level = LevelHelper::GetLevelIndex();
    record.levelsPassed = 0;
    record.startSeconds = Now();
    record.state = LevelRaceState::InRace;
    record.seed = engine::Random::Range(1, INT_MAX);
    record.names = GetFakeNames(level, record.seed);
    record.lastProgressSeconds = 0;
    record.raceUuid = engine::Random::NewGuid();
    record.difficulty = level >= LevelRaceFeatureData::DIFFICULTY_LIMIT_LEVEL ? 1 : 0;
    SetPersistedData(record);
    S().raceStart.Invoke();
}

bool LevelRaceHelper::TryAddProgress() {
    const LevelRacePersistedData& current = GetPersistedData();
    if (current.state != LevelRaceState::InRace || current.levelsPassed >= GetLevelGoal()) return false;
    // Once the race is over (time up, three finished) a win no longer moves the player.
    if (IsEnded()) return false;
    // A copy is edited because `current` refers to the cached record itself.
    LevelRacePersistedData record = current;
    record.levelsPassed += 1;
    record.lastProgressSeconds = Now();
    SetPersistedData(record);
    return true;
}

// Unlike TryAddProgress, this neither checks whether the race has ended nor limits the value to
// the goal.
void LevelRaceHelper::ForceSetProgress(int value) {
    if (GetState() != LevelRaceState::InRace) return;
    LevelRacePersistedData record = GetPersistedData();
    record.levelsPassed = value;
    record.lastProgressSeconds = Now();
    SetPersistedData(record);
}

// Spends the elapsed seconds segment by segment, where each time is the cost of one level; -1
// means the time passed up to now. With five levels to a segment, times of 60 and 100 and 500
// seconds elapsed, the first segment costs 300 for 5 levels, and the remaining 200 buy 2 more,
// giving 7.
int LevelRaceHelper::GetProgressForBot(int botIndex, int passedSecondsOverride) {
    int64_t t = passedSecondsOverride == -1 ? GetPassedSeconds() : passedSecondsOverride;
    if (t <= 0) return 0;
    const auto* set = GetCurrentDifficultyData();
    if (!set || botIndex < 0 || botIndex >= static_cast<int>(set->segments.size())) return 0;
    const auto& times = set->segments[static_cast<size_t>(botIndex)].segmentLevelTimes;
    // Integer division counts whole segments only: a goal of 15 with five levels to a segment
    // gives 3.
    const int segments = GetLevelGoal() / LevelRaceFeatureData::BOT_SEGMENT;
    int sum = 0;
    for (int i = 0; i < segments; ++i) {
        // A missing segment time stops the bot, as a time of 0 or less does.
        if (i >= static_cast<int>(times.size())) break;
        const int64_t time = times[static_cast<size_t>(i)];
        const int64_t q = time > 0 ? t / time : 0;
        if (q <= 0) break;
        const int64_t c = std::min<int64_t>(q, LevelRaceFeatureData::BOT_SEGMENT);
        t -= c * time;
        sum += static_cast<int>(c);
        if (t <= 0) break;
    }
    return sum;
}

// The seconds from the start to the goal: with five levels to a segment and a goal of 10, times of
// 60 and 100 give 5 * 160 = 800. One missing or non-positive time means the bot never arrives,
// matching the stop in GetProgressForBot.
int64_t LevelRaceHelper::GetFinishDurationForBot(int botIndex) {
    const auto* set = GetCurrentDifficultyData();
    if (!set || botIndex < 0 || botIndex >= static_cast<int>(set->segments.size())) return NeverFinishes;
    const auto& times = set->segments[static_cast<size_t>(botIndex)].segmentLevelTimes;
    const int segments = GetLevelGoal() / LevelRaceFeatureData::BOT_SEGMENT;
    int64_t sum = 0;
    for (int i = 0; i < segments; ++i) {
        if (i >= static_cast<int>(times.size()) || times[static_cast<size_t>(i)] <= 0) return NeverFinishes;
        sum += times[static_cast<size_t>(i)];
    }
    return LevelRaceFeatureData::BOT_SEGMENT * sum;
}

int64_t LevelRaceHelper::GetFinishSecondsForBot(int botIndex) {
    const int64_t duration = GetFinishDurationForBot(botIndex);
    // The marker is passed on without adding the start, so it stays recognisable and cannot
    // overflow.
    return duration >= NeverFinishes ? NeverFinishes : GetPersistedData().startSeconds + duration;
}

// Bots are not sorted: they keep their index order, and the player is inserted before the first
// bot that UserBeats accepts. With a goal of 10, a player at 7 and bots at 10, 7, 5 and 2, the
// rows are bot 0, the player, then bots 1, 2 and 3. Each row's order is the list size before it is
// added, so it equals the position.
std::vector<LevelRaceRankingEntry> LevelRaceHelper::GetRankings() {
    const LevelRacePersistedData& r = GetPersistedData();
    const int goal = GetLevelGoal();
    std::vector<LevelRaceRankingEntry> list;
    bool userPlaced = false;
    auto addUser = [&] {
        list.push_back({static_cast<int>(list.size()), USER_NAME, r.levelsPassed, -1});
        userPlaced = true;
    };
    for (int b = 0; b < LevelRaceFeatureData::BotCount; ++b) {
        const int p = GetProgressForBot(b);
        if (!userPlaced && UserBeats(r, goal, p, b)) addUser();
        const std::string name =
            r.names && b < static_cast<int>(r.names->size()) ? (*r.names)[static_cast<size_t>(b)] : std::string();
        list.push_back({static_cast<int>(list.size()), name, p, b});
    }
    if (!userPlaced) addUser();
    const auto finished = std::count_if(list.begin(), list.end(), [&](const auto& e) { return e.progress >= goal; });
    if (finished <= 2) return list;
    // Three or more at the goal: the last two places are taken as they stood
    // when the winner finished.
    const auto& winner = list[0];
    // The player's last win is the one that reached the goal, since TryAddProgress refuses further
    // wins; its time therefore gives the finish.
    const int64_t d = winner.botIndex == -1 ? static_cast<int64_t>(r.lastProgressSeconds) - r.startSeconds
                                            : GetFinishDurationForBot(winner.botIndex);
    // The lower limit also keeps out -1, which GetProgressForBot would read as a request for the
    // current time.
    const int at = static_cast<int>(std::clamp<int64_t>(d, 0, INT_MAX));
    // Four bots and the player make five rows, so indexes 3 and 4 exist. The player's own count
    // stays as it is, because only bots can be computed for an earlier moment.
    for (size_t i = 3; i < 5; ++i)
        if (list[i].botIndex != -1) list[i].progress = GetProgressForBot(list[i].botIndex, at);
    // The recount can reverse these two: 4 levels before 6 are swapped, while equal counts keep
    // their order.
    if (list[3].progress < list[4].progress) {
        std::swap(list[3], list[4]);
        // The medal of a row follows its place.
        list[3].order = 3;
        list[4].order = 4;
    }
    return list;
}

// Ends on time, on a third finisher or on the player's own finish; one or two bots at the goal do
// not end it. Ask for the state first, because the reset record counts as ended too.
bool LevelRaceHelper::IsEnded() {
    if (GetRemainingSeconds() <= 0) return true;
    const int goal = GetLevelGoal();
    const auto rankings = GetRankings();
    if (std::count_if(rankings.begin(), rankings.end(), [&](const auto& e) { return e.progress >= goal; }) > 2)
        return true;
    return GetPersistedData().levelsPassed >= goal;
}

int LevelRaceHelper::GetUserRank() {
    const auto rankings = GetRankings();
    for (size_t i = 0; i < rankings.size(); ++i)
        if (rankings[i].botIndex == -1) return static_cast<int>(i);
    return 0;
}

// The counts follow the ranking order, for example "10,7,7,5,2", and include the recounted last
// two places when GetRankings has replaced them.
std::string LevelRaceHelper::GetLevelCountsString() {
    std::string out;
    for (const auto& entry : GetRankings()) {
        if (!out.empty()) out += ",";
        out += std::to_string(entry.progress);
    }
    return out;
}

ScreenType LevelRaceHelper::GetScreenTypeToOpen() {
    if (GetState() == LevelRaceState::NotParticipated) return ScreenType::LevelRaceIntroScreen;
    return IsEnded() ? ScreenType::LevelRaceLeaderboardEndScreen : ScreenType::LevelRaceLeaderboardScreen;
}

// Clears the start, the progress and the race id, so rewards and event parameters that depend on
// them must be read before this call.
void LevelRaceHelper::EndRace(int) { ResetRace(); }

ParameterDictionary LevelRaceHelper::GetEvtParameters(bool isEnd) {
    const LevelRacePersistedData r = GetPersistedData();
    // The clock is read once so that the duration and the end timestamp agree. For a start at
    // 1000, a last win at 1600 and an end at 2000, event_duration is 1000 and user_duration 600;
    // without a win the latter is 0.
    const int now = Now();
    ParameterDictionary p;
    p.Set("event_start_timestamp", std::to_string(r.startSeconds));
    p.Set("level_race_uuid", r.raceUuid);
    p.Set("event_type", isEnd ? "complete" : "start");
    p.Set("difficulty", std::to_string(r.difficulty));
    if (isEnd) {
        p.Set("event_duration", std::to_string(now - r.startSeconds));
        p.Set("user_duration", r.lastProgressSeconds > 0 ? r.lastProgressSeconds - r.startSeconds : 0);
        p.Set("user_finish_timestamp", r.lastProgressSeconds);
        p.Set("event_end_timestamp", now);
        p.Set("level_counts_all", GetLevelCountsString());
        p.Set("user_comp_level", r.levelsPassed);
        p.Set("user_rank", GetUserRank() + 1);
    }
    return p;
}

bool LevelRaceHelper::IsNotificationAvailable() {
    return LevelHelper::GetLevelIndex() >= OpenLevel() && GetState() == LevelRaceState::NotParticipated;
}

bool LevelRaceHelper::ShouldShowCompleteBanner() {
    return GetState() == LevelRaceState::InRace &&
           DynamicFlowSystem::GetStatus(DynamicFlowEvent::LevelRace) != EventFlowHoldStatus::BeingHold;
}

// Takes the place counted from 0, so 3 and 4 both get the losing text.
std::string LevelRaceHelper::PlaceText(int order) {
    switch (order) {
        case 0: return FIRST_TEXT;
        case 1: return SECOND_TEXT;
        case 2: return THIRD_TEXT;
        default: return LOSE_TEXT;
    }
}

int LevelRaceHelper::LevelRaceProgress() { return GetLevelsPassed(); }
void LevelRaceHelper::LevelRaceProgress(int value) { ForceSetProgress(value); }

engine::Event<>::Handle LevelRaceHelper::OnRaceStart(std::function<void()> listener) {
    return S().raceStart.Subscribe(std::move(listener));
}

void LevelRaceHelper::OnLevelSuccessGather(ParameterDictionary& parameters) {
    if (!ShouldShowCompleteBanner()) return;
    parameters.Set("banner_level_race",
                   ParamValue::Json(nlohmann::ordered_json::array({_bannerPriority, _prefabPath})));
}

void LevelRaceHelper::OnLevelSuccessDistribute(ParameterDictionary& parameters) {
    // A skipped level earns no progress. When the completion type is absent, the level counts as
    // won.
    if (const ParamValue* complete = parameters.TryGet(GameParameters::CompleteType);
        complete && complete->ToString() == GameEndType::Skip)
        return;
    TryAddProgress();
}

}  // namespace quorlin
