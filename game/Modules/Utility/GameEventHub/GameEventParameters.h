#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Analytics/ParameterDictionary.h"

namespace quorlin {

using GameEventCallback = std::function<void(ParameterDictionary&)>;

// The callbacks and analytics keys of one game-event type. Callbacks run in
// registration order; one registered during a trigger waits for the next
// trigger, one removed during a trigger is not called any more.
class GameEventParameters {
public:
    using Handle = engine::Event<ParameterDictionary&>::Handle;

    [[nodiscard]] Handle AddGather(GameEventCallback callback);
    [[nodiscard]] Handle AddDistribute(GameEventCallback callback);
    void AddKeys(const std::vector<std::string>& keys);
    // Removes one occurrence of each key.
    void RemoveKeys(const std::vector<std::string>& keys);

    void Gather(ParameterDictionary& parameters);
    void Distribute(ParameterDictionary& parameters);
    // A key registered twice is present twice.
    const std::vector<std::string>& AnalyticsKeys() const { return _analyticsKeys; }

private:
    engine::Event<ParameterDictionary&> _gatherParameters;
    engine::Event<ParameterDictionary&> _distributeParameters;
    std::vector<std::string> _analyticsKeys;
};

}  // namespace quorlin
