#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Utility/GameEventHub/GameEventRegistration.h"
#include "game/Modules/Utility/GameEventHub/GameEventType.h"

namespace quorlin {

// Analytics keys of a registration or a trigger; none is not the same as an
// empty list when triggering (none sends the event without hub parameters).
using AnalyticsKeyList = std::optional<std::vector<std::string>>;

// Where the level flow and the features meet. Triggering an event runs every
// gather callback of its type, then every distribute callback, each with the
// same parameter dictionary, then sends one analytics event carrying the
// whitelisted entries. A callback may trigger another event; that one runs to
// its end first. Registrations made by start-up hooks come before those of
// scene objects, so their distribute callbacks run first.
class GameEventHubHelper {
public:
    // Empty callbacks are skipped. The returned registration unregisters what
    // it holds when dropped: keep it as long as the callbacks should run.
    [[nodiscard]] static GameEventRegistration Register(GameEventType type, GameEventCallback gatherParameters,
                                                        GameEventCallback distributeParameters,
                                                        const AnalyticsKeyList& analyticsKeys = std::nullopt);
    [[nodiscard]] static GameEventRegistration Register(std::initializer_list<GameEventType> types,
                                                        GameEventCallback gatherParameters,
                                                        GameEventCallback distributeParameters,
                                                        const AnalyticsKeyList& analyticsKeys = std::nullopt);
    // Removes what the registration added for these types; its other types stay.
    static void Unregister(GameEventType type, GameEventRegistration& registration);
    static void Unregister(std::initializer_list<GameEventType> types, GameEventRegistration& registration);

    // `parameters` may be null (a fresh dictionary is used); the caller's
    // dictionary holds every callback's entries afterwards.
    static void TriggerEvent(GameEventType type, ParameterDictionary* parameters, const AnalyticsKeyList& analyticsKeys,
                             const std::optional<ParameterDictionary>& customParameters = std::nullopt,
                             bool sendAnalytics = true);
    static void TriggerEvent(GameEventType type, ParameterDictionary& parameters, const AnalyticsKeyList& analyticsKeys,
                             const std::optional<ParameterDictionary>& customParameters = std::nullopt,
                             bool sendAnalytics = true);

    // The keys registered for a type, in registration order.
    static std::vector<std::string> RegisteredAnalyticsKeys(GameEventType type);
};

}  // namespace quorlin
