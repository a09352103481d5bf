/*
 * Keeps handlers in a shared two-level table, by object instance id and then by function name, and
 * runs those that match an event. Subscribe creates the entries; HasHandler and Send go through
 * Lookup, which creates none. No code here erases an entry, so both also check that the entry
 * still has handlers.
 */
#include "engine/AnimationEvents.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct State {
    // Keyed by instance id, which is never reused, so a destroyed object's
    // leftovers cannot reach a new one.
    std::map<uint64_t, std::map<std::string, Event<const AnimationEvent&>>> handlers;
};
State& S() { return StaticState<State>::Get(); }

// Uses find on both levels because operator[] would add empty entries for names that are merely
// asked about. A null object, an unknown id and an unknown name all give null.
Event<const AnimationEvent&>* Lookup(const GameObject* object, const std::string& name) {
    if (!object) return nullptr;
    auto& handlers = S().handlers;
    auto it = handlers.find(object->InstanceId());
    if (it == handlers.end()) return nullptr;
    auto e = it->second.find(name);
    return e == it->second.end() ? nullptr : &e->second;
}
}  // namespace

Event<const AnimationEvent&>::Handle AnimationEvents::Subscribe(const GameObject* object,
                                                                const std::string& functionName, Handler handler) {
    if (!object) {
        Log::Error("An animation event handler needs an object");
        return {};
    }
    return S().handlers[object->InstanceId()][functionName].Subscribe(std::move(handler));
}

bool AnimationEvents::HasHandler(const GameObject* object, const std::string& functionName) {
    Event<const AnimationEvent&>* e = Lookup(object, functionName);
    return e && e->Count() > 0;
}

bool AnimationEvents::Send(const GameObject* object, const AnimationEvent& event) {
    Event<const AnimationEvent&>* e = Lookup(object, event.functionName);
    if (!e || e->Count() == 0) {
        Log::Warning("Animation event \"" + event.functionName + "\" on \"" + (object ? object->GetName() : "?") +
                     "\" has no receiver");
        return false;
    }
    e->Invoke(event);
    return true;
}

}  // namespace engine
