/*
 * Keeps two callback lists and one flat list of analytics keys, and runs either list over a
 * parameter dictionary. The dictionary is passed on by reference, so a callback sees what the
 * earlier ones wrote. Both add methods share one helper that wraps the callback in a try block and
 * returns the handle of its subscription.
 */
#include "game/Modules/Utility/GameEventHub/GameEventParameters.h"

#include <algorithm>

#include "engine/Log.h"

namespace quorlin {
namespace {
GameEventParameters::Handle Add(engine::Event<ParameterDictionary&>& list, GameEventCallback callback) {
    return list.Subscribe([callback = std::move(callback)](ParameterDictionary& parameters) {
        // One feature's broken callback must not stop the level flow or the
        // features after it.
        try {
            // An empty callback would throw std::bad_function_call here, which is logged like
            // other standard exceptions.
            callback(parameters);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[game events] callback failed: ") + e.what());
        }
    });
}
}  // namespace

GameEventParameters::Handle GameEventParameters::AddGather(GameEventCallback callback) {
    return Add(_gatherParameters, std::move(callback));
}

GameEventParameters::Handle GameEventParameters::AddDistribute(GameEventCallback callback) {
    return Add(_distributeParameters, std::move(callback));
}

void GameEventParameters::AddKeys(const std::vector<std::string>& keys) {
    _analyticsKeys.insert(_analyticsKeys.end(), keys.begin(), keys.end());
}

void GameEventParameters::RemoveKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        auto it = std::find(_analyticsKeys.begin(), _analyticsKeys.end(), key);
        // Just the first match goes: with a, b, a stored, removing a leaves b, a for the other
        // registration.
        if (it != _analyticsKeys.end()) _analyticsKeys.erase(it);
    }
}

void GameEventParameters::Gather(ParameterDictionary& parameters) { _gatherParameters.Invoke(parameters); }
void GameEventParameters::Distribute(ParameterDictionary& parameters) { _distributeParameters.Invoke(parameters); }

}  // namespace quorlin
