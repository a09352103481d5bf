/*
 * Keeps one shared entry per event type and runs callbacks and analytics over it. Register adds
 * callbacks and keys to the entry of each given type and returns a registration that holds them.
 * TriggerEvent lets the entry gather into and distribute from one dictionary, then SendAnalytics
 * copies the whitelisted values out of it. Since analytics reads the dictionary last, values
 * written by distribute callbacks can be reported too.
 */
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"

namespace quorlin {
namespace {
struct State {
    std::map<GameEventType, std::shared_ptr<GameEventParameters>> events;
};
State& S() { return engine::StaticState<State>::Get(); }

// Creates the entry on first use and so never returns null; triggering a type that has no
// registrations simply works on an empty entry.
std::shared_ptr<GameEventParameters> Entry(GameEventType type) {
    auto& slot = S().events[type];
    if (!slot) slot = std::make_shared<GameEventParameters>();
    return slot;
}

void SendAnalytics(GameEventType type, const GameEventParameters& entry, const ParameterDictionary& parameters,
                   const AnalyticsKeyList& analyticsKeys, const std::optional<ParameterDictionary>& customParameters) {
    const std::string_view name = GameEventTypeExtensions::ToAnalyticsName(type);
    // A type without an analytics name still runs its callbacks but sends nothing.
    if (name.empty()) return;
    ParameterDictionary selection;
    // Without a list from the trigger, the registered keys are left out as well; an empty list
    // still sends the registered ones.
    if (analyticsKeys) {
        std::vector<std::string> whitelist = entry.AnalyticsKeys();
        // Registered keys come first, then the trigger's own. With "level" registered and "level",
        // "score" passed in, "level" is taken once, its second mention is logged, and "score"
        // follows.
        whitelist.insert(whitelist.end(), analyticsKeys->begin(), analyticsKeys->end());
        for (const std::string& key : whitelist) {
            // A broken whitelist costs the faulty key, never the event.
            if (selection.ContainsKey(key)) {
                engine::Log::Error(
                    fmt::format("[game events] {}: analytics key \"{}\" is whitelisted twice", name, key));
                continue;
            }
            const ParamValue* value = parameters.TryGet(key);
            if (!value) {
                engine::Log::Error(fmt::format("[game events] {}: analytics key \"{}\" is missing", name, key));
                continue;
            }
            selection.Set(key, *value);
        }
    }
    // Custom parameters travel beside the selection and do not pass the whitelist.
    AnalyticsManager::SendEvent(std::string(name), std::move(selection),
                                customParameters.value_or(ParameterDictionary{}));
}
}  // namespace

GameEventRegistration GameEventHubHelper::Register(GameEventType type, GameEventCallback gatherParameters,
                                                   GameEventCallback distributeParameters,
                                                   const AnalyticsKeyList& analyticsKeys) {
    return Register({type}, std::move(gatherParameters), std::move(distributeParameters), analyticsKeys);
}

GameEventRegistration GameEventHubHelper::Register(std::initializer_list<GameEventType> types,
                                                   GameEventCallback gatherParameters,
                                                   GameEventCallback distributeParameters,
                                                   const AnalyticsKeyList& analyticsKeys) {
    GameEventRegistration registration;
    for (GameEventType type : types) {
        auto entry = Entry(type);
        GameEventRegistration::Part part{type, entry, {}, {}, {}};
        // The callback is copied and not moved, because the next type in the list needs it too.
        if (gatherParameters) part.gather = entry->AddGather(gatherParameters);
        if (distributeParameters) part.distribute = entry->AddDistribute(distributeParameters);
        if (analyticsKeys) {
            // The keys go to the entry for use by triggers, and a copy stays in the part as the
            // record of what this registration added.
            entry->AddKeys(*analyticsKeys);
            part.keys = *analyticsKeys;
        }
        registration._parts.push_back(std::move(part));
    }
    return registration;
}

void GameEventHubHelper::Unregister(GameEventType type, GameEventRegistration& registration) {
    // Called only for its effect of creating a missing entry; the removal itself goes through the
    // registration and leaves the entry in the map.
    Entry(type);
    registration.Release(type);
}

void GameEventHubHelper::Unregister(std::initializer_list<GameEventType> types, GameEventRegistration& registration) {
    for (GameEventType type : types) Unregister(type, registration);
}

void GameEventHubHelper::TriggerEvent(GameEventType type, ParameterDictionary* parameters,
                                      const AnalyticsKeyList& analyticsKeys,
                                      const std::optional<ParameterDictionary>& customParameters, bool sendAnalytics) {
    // Held for the whole trigger: a nested trigger or a restart inside a
    // callback cannot pull the entry away.
    const std::shared_ptr<GameEventParameters> entry = Entry(type);
    ParameterDictionary fresh;
    // A caller's dictionary is filled in place, so the values it brings along are visible to the
    // callbacks and can be whitelisted like gathered ones.
    ParameterDictionary& dictionary = parameters ? *parameters : fresh;
    entry->Gather(dictionary);
    entry->Distribute(dictionary);
    // Sent after all callbacks have returned, so the analytics event of a nested trigger goes out
    // before this one.
    if (sendAnalytics) SendAnalytics(type, *entry, dictionary, analyticsKeys, customParameters);
}

void GameEventHubHelper::TriggerEvent(GameEventType type, ParameterDictionary& parameters,
                                      const AnalyticsKeyList& analyticsKeys,
                                      const std::optional<ParameterDictionary>& customParameters, bool sendAnalytics) {
    TriggerEvent(type, &parameters, analyticsKeys, customParameters, sendAnalytics);
}

std::vector<std::string> GameEventHubHelper::RegisteredAnalyticsKeys(GameEventType type) {
    // Asking about a type not used before also leaves an empty entry for it in the map.
    return Entry(type)->AnalyticsKeys();
}

}  // namespace quorlin
