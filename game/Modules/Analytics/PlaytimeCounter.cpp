/*
 * Adds up playtime in a persisted total and reports the targets it reaches. Initialize starts an
 * endless routine that waits a second and calls Tick, which raises the total, compares it with the
 * targets and sends what is due. The total and the list of reported targets both live in the
 * persistence store, so a new run continues from them.
 */
#include "game/Modules/Analytics/PlaytimeCounter.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {
using Keys = PlaytimeCounter::PersistedTypes;

struct State {
    // Kept in static state rather than in the object, so that a repeated Initialize finds the
    // running routine.
    engine::RoutineHandle counting;
};
State& S() { return engine::StaticState<State>::Get(); }

// The reported milestones; a stored text that is not a list of numbers is
// logged and read as none reported, so nothing is lost, at worst repeated.
std::vector<int> SentMilestones() {
    std::string error;
    const auto parsed = engine::JsonReader::Parse(PersistenceManager::Get(Keys::SendPlaytimeEvents), error);
    std::vector<int> sent;
    if (!parsed || !parsed->is_array()) {
        engine::Log::Error("[PlaytimeCounter] the reported milestones are not a list; read as none");
        return sent;
    }
    for (const auto& v : *parsed)
        if (int milestone = 0; engine::JsonReader::Convert(v, milestone)) sent.push_back(milestone);
    return sent;
}

void Tick() {
    const int total = PersistenceManager::Get(Keys::CumulativePlaytimeInSeconds) + 1;
    PersistenceManager::Set(Keys::CumulativePlaytimeInSeconds, total);
    std::vector<int> sent = SentMilestones();
    for (const int target : PlaytimeCounter::playtimeTargets) {
        // Tests for reached, not for equal, so missed targets are caught up: a total of 1205 with
        // an empty list reports 600 and 1200 in one tick.
        if (target > total || std::find(sent.begin(), sent.end(), target) != sent.end()) continue;
        sent.push_back(target);
        // Recorded before the two sends, so a target whose send throws is already marked and is
        // not sent again.
        PersistenceManager::Set(Keys::SendPlaytimeEvents, nlohmann::json(sent).dump());
        const std::string name = fmt::format("pt{0}", target / 60);
        sdk::AttributionSdk::SendEvent(name, {});
        AnalyticsManager::SendEvent(name);
    }
}

engine::Routine Count() {
    for (;;) {
        co_await engine::WaitForSeconds(1);
        Tick();
    }
}
}  // namespace

void PlaytimeCounter::AddSelf() {
    Initializer::AddToInitializables(
        InitializableItem(InitializableType::PlaytimeCounter, InitializableType::AnalyticsCore,
                          std::make_shared<PlaytimeCounter>(), InitializationMode::HoldLoadingScreen));
}

void PlaytimeCounter::Initialize(std::function<void(InitializableType)> callback) {
    // A second routine beside the first would count each second twice.
    if (!engine::Routines::IsRunning(S().counting)) S().counting = GeneralCoroutineRunner::Run(Count());
    if (callback) callback(InitializableType::PlaytimeCounter);
}

}  // namespace quorlin
