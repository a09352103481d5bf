#pragma once
#include "engine/Event.h"
#include "game/Modules/Analytics/ParameterDictionary.h"

namespace quorlin {

// The studio's event server as an analytics destination.
class ServerAnalyticsPlatform {
public:
    // Contributors of fields that only the event server receives; each fills
    // the fresh map it is given.
    static engine::Sink<ParameterDictionary&> AnyEventParameters();
    // The fields every contributor adds for one event, as the platform
    // collects them before it sends the event.
    static ParameterDictionary GatherAnyEventParameters();
};

}  // namespace quorlin
