/*
 * Runs a dependency graph of start-up items held in one shared State. Initialize prepares the
 * graph and releases None; a release strikes a type from the waiting lists and scans for items
 * that now wait for nothing. Finished work comes back through OnInitializeComplete, which runs the
 * type's callbacks, checks the two overall completions and then releases the type in turn. An item
 * may complete inside its own Initialize, so these steps can nest, and statuses are written before
 * outside code is called. Nothing here locks the state, so completions must not arrive on several
 * threads at once.
 */
#include "game/Modules/Utility/Initializer/Initializer.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Analytics/AttributionHelper.h"
#include "game/Modules/Utility/SceneHandler/LaunchTimeTracker.h"
#include "game/Modules/Utils/NumberFormat.h"
#include "game/Modules/Utils/TimeSpan.h"

namespace quorlin {
namespace {

struct State {
    std::vector<InitializableItem> Initializables;
    std::map<InitializableType, double> _initializeStartTimes;
    // In the order the durations were recorded: that is the order of the
    // "initialization_durations" entries.
    std::vector<std::pair<InitializableType, double>> _initializeDurations;
    std::map<InitializableType, InitializationStatus> _initializationStatuses;
    // One entry per mode; InProgress means that this mode's completion is still to be announced.
    std::map<InitializationMode, InitializationStatus> _initializationModeStatuses;
    std::map<InitializableType, std::vector<std::function<void()>>> _initializationCallbacks;
    std::function<void()> _holderInitializationComplete;
    std::function<void()> _unHoldInitializationComplete;
    engine::Event<float> OnInitializerProgress;
    int _totalHolderInitializerCount = 0;
    double _initTime = 0;
    float _realInitTime = 0;
    double _nativeStartupTime = -1;
};

State& S() { return engine::StaticState<State>::Get(); }

double Now() { return engine::Clock::UtcNowSeconds(); }

bool IsRegistered(InitializableType type) {
    const auto& items = S().Initializables;
    return std::any_of(items.begin(), items.end(), [&](const InitializableItem& i) { return i.SelfType == type; });
}

// The pointer leads into the item vector and is valid only until that list grows, so don't keep it
// across a call that may add items.
const InitializableItem* FindItem(InitializableType type) {
    for (const auto& item : S().Initializables)
        if (item.SelfType == type) return &item;
    return nullptr;
}

// A missing entry reads as NotStarted, and the lookup uses find so that asking doesn't create one.
InitializationStatus StatusOf(InitializableType type) {
    auto& statuses = S()._initializationStatuses;
    auto it = statuses.find(type);
    return it == statuses.end() ? InitializationStatus::NotStarted : it->second;
}

// Counts started holders, not completed ones: the slider moves when work
// begins, and may reach 1 while holders still run.
void ReportProgress() {
    State& s = S();
    float value = 1.0f;
    if (s._totalHolderInitializerCount > 0) {
        int notStarted = 0;
        for (const auto& item : s.Initializables)
            if (item.Mode == InitializationMode::HoldLoadingScreen &&
                StatusOf(item.SelfType) == InitializationStatus::NotStarted)
                ++notStarted;
        // A chain of four holders, each awaiting the one before, reports 1 - 3/4 = 0.25 when the
        // first completes, as its dependant is released only after this report. With no holders
        // the value stays 1 and the division is skipped.
        value = 1.0f - static_cast<float>(notStarted) / static_cast<float>(s._totalHolderInitializerCount);
    }
    s.OnInitializerProgress.Invoke(value);
}

void OnInitializeComplete(InitializableType type);

// The list is read anew at every index: an item that completes inside its own
// Initialize starts its dependants before this scan moves on, and those show
// up here as already started.
void StartScan() {
    for (size_t i = 0; i < S().Initializables.size(); ++i) {
        InitializableItem& item = S().Initializables[i];
        if (StatusOf(item.SelfType) != InitializationStatus::NotStarted || !item.AwaitedTypes.empty()) continue;
        const InitializableType type = item.SelfType;
        S()._initializeStartTimes[type] = Now();
        // Must be set before Initialize is called. Work that completes at once leads to a nested
        // scan, which would start this item again if it still read NotStarted; set afterwards, it
        // would overwrite Completed.
        S()._initializationStatuses[type] = InitializationStatus::InProgress;
        std::shared_ptr<IInitializable> work = item.Initializable;  // the item may not outlive the call otherwise
        if (!work) {
            engine::Log::Error("Initializer: item " + std::string(InitializableTypeName(type)) + " has no work");
            // The item stays InProgress, so whatever awaits it is not started and the completion
            // of all items is not announced.
            continue;
        }
        work->Initialize([](InitializableType completed) { OnInitializeComplete(completed); });
    }
}

void Release(InitializableType type) {
    State& s = S();
    // None has no start time, so the first release records no duration. For real items the time
    // runs up to this point and includes the callbacks that ran on completion.
    if (auto it = s._initializeStartTimes.find(type); it != s._initializeStartTimes.end())
        s._initializeDurations.emplace_back(type, Now() - it->second);
    for (auto& item : s.Initializables) {
        auto it = std::find(item.AwaitedTypes.begin(), item.AwaitedTypes.end(), type);
        // One erase is enough because the awaited types are distinct. An emptied list is what
        // makes the item eligible in the scan below.
        if (it != item.AwaitedTypes.end()) item.AwaitedTypes.erase(it);
    }
    StartScan();
}

// True when no item holds the loading screen; the first item to complete then triggers the holder
// completion.
bool AllHoldersDone() {
    for (const auto& item : S().Initializables)
        if (item.Mode == InitializationMode::HoldLoadingScreen &&
            StatusOf(item.SelfType) != InitializationStatus::Completed)
            return false;
    return true;
}

// Looks at items of both modes, so the UnHoldLoadingScreen completion means that everything is
// done, holders included.
bool AllDone() {
    for (const auto& item : S().Initializables)
        if (StatusOf(item.SelfType) != InitializationStatus::Completed) return false;
    return true;
}

void SendCompleted(InitializationMode mode) {
    const State& s = S();
    // Two clocks are used: "duration" is a difference of UTC times and shifts if the device clock
    // is changed, while "realDuration" is measured from the time since startup.
    const float realNow = static_cast<float>(engine::Clock::RealtimeSinceStartup());
    ParameterDictionary parameters{
        {"duration", TimeSpan::FromSecondsF(Now() - s._initTime)},
        {"realInitTime", FormatInvariant(s._realInitTime)},
        {"realDuration", FormatInvariant(realNow - s._realInitTime)},
        {"nativeStartupTime", FormatInvariant(s._nativeStartupTime)},
        {"nativeTimeSinceLaunch", FormatInvariant(LaunchTimeTracker::GetTimeSinceLaunch())},
        {"mode", ParamValue::Enum(mode, InitializationModeName(mode))},
    };
    AnalyticsManager::SendEvent("initialization_completed", std::move(parameters));
}

void SendDurations() {
    ParameterDictionary parameters;
    for (const auto& [type, seconds] : S()._initializeDurations) {
        const InitializableItem* item = FindItem(type);
        // A type can have a duration but no item only if the list has changed, and it then counts
        // as a holder.
        const InitializationMode mode = item ? item->Mode : InitializationMode::HoldLoadingScreen;
        parameters.Set(std::string(InitializableTypeName(type)),
                       std::string(InitializationModeName(mode)) + ":" + FormatFixed(seconds, 1));
    }
    AnalyticsManager::SendEvent("initialization_durations", std::move(parameters));
}

void OnInitializeComplete(InitializableType type) {
    State& s = S();
    if (StatusOf(type) == InitializationStatus::Completed) {
        // A second report would run the type's callbacks and both completions'
        // checks again; every completion is reported once.
        engine::Log::Warning("Initializer: " + std::string(InitializableTypeName(type)) + " reported completion twice");
        return;
    }
    // Set before the callbacks run, so that they already see this type as completed and a repeated
    // report from inside them stops at the check above.
    s._initializationStatuses[type] = InitializationStatus::Completed;

    if (auto it = s._initializationCallbacks.find(type); it != s._initializationCallbacks.end()) {
        // The callbacks are moved out and their entry erased first, so each runs once and one that
        // registers further callbacks can't disturb this loop.
        auto callbacks = std::move(it->second);
        s._initializationCallbacks.erase(it);
        for (auto& callback : callbacks)
            if (callback) callback();
    }

    const InitializableItem* item = FindItem(type);
    if (item && item->Mode == InitializationMode::HoldLoadingScreen) ReportProgress();

    // When one completion satisfies both, the holder completion comes first.
    auto& modes = S()._initializationModeStatuses;
    // The InProgress test lets this branch run once, though AllHoldersDone stays true for later
    // completions. The status changes before the event and the action, so a nested completion
    // can't enter again.
    if (AllHoldersDone() && modes[InitializationMode::HoldLoadingScreen] == InitializationStatus::InProgress) {
        modes[InitializationMode::HoldLoadingScreen] = InitializationStatus::Completed;
        SendCompleted(InitializationMode::HoldLoadingScreen);
        // The action is copied, so it can replace the registered one while it runs without
        // destroying itself.
        if (auto action = S()._holderInitializationComplete) action();
    }
    if (AllDone() &&
        S()._initializationModeStatuses[InitializationMode::UnHoldLoadingScreen] == InitializationStatus::InProgress) {
        S()._initializationModeStatuses[InitializationMode::UnHoldLoadingScreen] = InitializationStatus::Completed;
        SendCompleted(InitializationMode::UnHoldLoadingScreen);
        // The item completing now is released below, so its own duration is not in this event yet.
        SendDurations();
        if (auto action = S()._unHoldInitializationComplete) action();
    }

    // Comes last, so the type's callbacks and a holder completion run before any item that was
    // waiting for this type is started.
    Release(type);
}

// Walks the awaited types depth first and lists direct and indirect ones once. If A awaits B and
// C, and B awaits C, the result for A is B, C. The seen set also ends the recursion when items
// await each other in a circle.
void CollectAwaited(InitializableType type, std::set<InitializableType>& seen, std::vector<InitializableType>& out) {
    const InitializableItem* item = FindItem(type);
    // None and unregistered types have no item; the caller has listed them already, and there is
    // nothing further to follow.
    if (!item) return;
    for (InitializableType awaited : item->AwaitedTypes) {
        if (!seen.insert(awaited).second) continue;
        out.push_back(awaited);
        CollectAwaited(awaited, seen, out);
    }
}

}  // namespace

void Initializer::AddToInitializables(InitializableItem item) { S().Initializables.push_back(std::move(item)); }

void Initializer::Initialize(std::function<void()> callback) {
    State& s = S();
    // Stored before anything starts, since items that complete at once can finish the whole graph
    // before Initialize returns.
    s._unHoldInitializationComplete = std::move(callback);
    s._initTime = Now();
    s._realInitTime = static_cast<float>(engine::Clock::RealtimeSinceStartup());
    s._nativeStartupTime = -1;

    for (const auto& item : s.Initializables)
        s._initializationStatuses[item.SelfType] = InitializationStatus::NotStarted;
    // Both must be InProgress before the release below; a completion that finds NotStarted here
    // would not be announced.
    s._initializationModeStatuses[InitializationMode::HoldLoadingScreen] = InitializationStatus::InProgress;
    s._initializationModeStatuses[InitializationMode::UnHoldLoadingScreen] = InitializationStatus::InProgress;

    // Counted once as the divisor for the progress, so holders must not be added later or the
    // ratio would be wrong.
    s._totalHolderInitializerCount = static_cast<int>(
        std::count_if(s.Initializables.begin(), s.Initializables.end(),
                      [](const InitializableItem& i) { return i.Mode == InitializationMode::HoldLoadingScreen; }));

    // Nothing has started yet, so this sends 0, or 1 when there are no holders.
    ReportProgress();

    // An awaited type that nobody registers would block its item for ever.
    for (auto& item : s.Initializables) {
        // Unregistered types are erased while others remain, and the last one becomes None. If X
        // and Y are both unregistered, the list {X, Y} becomes {Y} and then {None}. The index
        // moves on only past a registered type, because an erase shifts the next one into its
        // place.
        for (size_t i = 0; i < item.AwaitedTypes.size();) {
            if (IsRegistered(item.AwaitedTypes[i])) {
                ++i;
            } else if (item.AwaitedTypes.size() > 1) {
                item.AwaitedTypes.erase(item.AwaitedTypes.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                item.AwaitedTypes = {InitializableType::None};
                break;
            }
        }
    }

    // Empties the lists that hold just None and starts those items. Items that were given an empty
    // list start in the same scan.
    Release(InitializableType::None);
}

void Initializer::RegisterHolderInitializationComplete(std::function<void()> action) {
    S()._holderInitializationComplete = std::move(action);
}

engine::Sink<float> Initializer::OnInitializerProgress() { return S().OnInitializerProgress; }

void Initializer::RegisterInitializationCompleteCallback(InitializableType type, std::function<void()> action) {
    // The action is dropped, not run at once, so a caller that may come late has to check
    // IsInitCompleted first.
    if (StatusOf(type) == InitializationStatus::Completed) return;
    S()._initializationCallbacks[type].push_back(std::move(action));
}

InitializationStatus Initializer::GetInitializationStatus(InitializableType type) { return StatusOf(type); }

bool Initializer::IsInitCompleted(InitializableType type) { return StatusOf(type) == InitializationStatus::Completed; }

InitializationMode Initializer::GetInitializationModeForDynamics() {
    // Answers for the moment of the call; an item built with the result keeps that mode even if
    // the value is set later.
    return AttributionHelper::IsValueSet() ? InitializationMode::HoldLoadingScreen
                                           : InitializationMode::UnHoldLoadingScreen;
}

void Initializer::LogInitializables() {
    if (S().Initializables.empty()) {
        engine::Log::Info("No Initializables found");
        return;
    }
    for (const auto& item : S().Initializables) {
        std::set<InitializableType> seen;
        std::vector<InitializableType> awaited;
        // Completed types have been struck from the lists, so after the start this shows what is
        // still awaited, and the full graph only before Initialize.
        CollectAwaited(item.SelfType, seen, awaited);
        std::string text = "Initializable: " + std::string(InitializableTypeName(item.SelfType)) + " \n";
        text += "Awaited Types: ";
        for (size_t i = 0; i < awaited.size(); ++i) {
            if (i > 0) text += ",";
            text += InitializableTypeName(awaited[i]);
        }
        text += " \n";
        text += "Mode: " + std::string(InitializationModeName(item.Mode)) + " \n";
        text += "------------------------------------ \n";
        engine::Log::Info(text);
    }
}

void Initializer::LogInitializationStatuses() {
    std::string text;
    for (const auto& item : S().Initializables)
        text += std::string(InitializableTypeName(item.SelfType)) + ": " +
                std::string(InitializationStatusName(StatusOf(item.SelfType))) + " : " +
                std::string(InitializationModeName(item.Mode)) + "\n";
    engine::Log::Info(text);
}

}  // namespace quorlin
