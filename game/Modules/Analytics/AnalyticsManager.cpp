/*
 * Builds the two parameter maps of an event and hands them to Analytics::SendEvent. Contributors
 * subscribe to one of two static events; SendEvent runs them on its own copies of the maps, after
 * the user id and the caller's values are in, so a contributor can see what is already there.
 */
#include "game/Modules/Analytics/AnalyticsManager.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<ParameterDictionary&> gatherParameters;
    engine::Event<ParameterDictionary&> gatherCustomParameters;
};
State& S() { return engine::StaticState<State>::Get(); }

// Wraps a contributor before subscribing it. An empty one is accepted and does nothing when
// invoked.
AnalyticsManager::Subscription Guarded(engine::Event<ParameterDictionary&>& event,
                                       AnalyticsManager::Gatherer gatherer) {
    return event.Subscribe([gatherer = std::move(gatherer)](ParameterDictionary& map) {
        // A broken contributor must not cost the caller its event.
        try {
            if (gatherer) gatherer(map);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[analytics] common parameter contributor failed: ") + e.what());
        }
    });
}
}  // namespace

AnalyticsManager::Subscription AnalyticsManager::GatherAnyEventParameters(Gatherer gatherer) {
    return Guarded(S().gatherParameters, std::move(gatherer));
}

AnalyticsManager::Subscription AnalyticsManager::GatherAnyEventCustomParameters(Gatherer gatherer) {
    return Guarded(S().gatherCustomParameters, std::move(gatherer));
}

void AnalyticsManager::SendEvent(const std::string& eventName, ParameterDictionary parameters,
                                 ParameterDictionary customParameters) {
    if (!parameters.ContainsKey("user_id")) parameters.Set("user_id", NuboIdHelper::GetID());
    // The copy comes before the gathering: the custom set receives the user id
    // and the caller's parameters, but not the common parameters.
    for (const auto& [key, value] : parameters) customParameters.TryAdd(key, value);
    // Say the caller passes level and a contributor here adds coins: the parameters then hold
    // user_id, level and coins, while the custom map got user_id and level from the copy above.
    S().gatherParameters.Invoke(parameters);
    S().gatherCustomParameters.Invoke(customParameters);
    Analytics::SendEvent(eventName, parameters, customParameters);
}

}  // namespace quorlin
