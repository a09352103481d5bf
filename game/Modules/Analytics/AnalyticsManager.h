#pragma once
#include <functional>
#include <string>

#include "engine/Event.h"
#include "game/Modules/Analytics/ParameterDictionary.h"

namespace quorlin {

// The one entry of every analytics event: completes it with the user id and
// the common parameters that modules contribute, then hands it to the core.
class AnalyticsManager {
public:
    using Gatherer = std::function<void(ParameterDictionary&)>;
    // Dropping or resetting the handle unsubscribes.
    using Subscription = engine::Event<ParameterDictionary&>::Handle;

    // Contributors of common parameters to every event's parameters, or to its
    // custom parameters. Each decides whether a key already present is kept or
    // replaced. A contributor that throws is logged; the others still run.
    [[nodiscard]] static Subscription GatherAnyEventParameters(Gatherer gatherer);
    [[nodiscard]] static Subscription GatherAnyEventCustomParameters(Gatherer gatherer);

    // The maps are the caller's values; the caller's own "user_id" and the
    // caller's custom values win over those filled in here.
    static void SendEvent(const std::string& eventName, ParameterDictionary parameters = {},
                          ParameterDictionary customParameters = {});
};

}  // namespace quorlin
