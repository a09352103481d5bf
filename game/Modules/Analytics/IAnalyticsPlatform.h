#pragma once
#include <exception>
#include <string>

#include "game/Modules/Analytics/ParameterDictionary.h"

namespace quorlin {

// One analytics destination. The core hands every destination the same event
// in one call; the maps are read-only views, and for an event without custom
// parameters both arguments are the same map.
class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;
    // Writes pending data to disk; the core never calls it.
    virtual void Save() = 0;
    virtual void SendEvent(const std::string& eventName, const ParameterDictionary& parameters,
                           const ParameterDictionary& customParameters) = 0;
    // Per-frame work; deltaTime is the frame's game-time step in seconds.
    virtual void Update(float deltaTime) = 0;
    virtual void DeletePlatformData() = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void HandleException(const std::exception& exception) = 0;
};

}  // namespace quorlin
