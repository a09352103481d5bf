#pragma once
#include <functional>
#include <string>

#include "engine/AnimationClip.h"
#include "engine/Event.h"

namespace engine {

class GameObject;

// Named handlers of clip events on an object. A component registers the
// handlers its object's clips call (for a screen, "OnAppearComplete" at the
// end of its "Appear" clip); the handle removes the registration, so keep it
// in the component's Subscriptions. Several handlers under one name all run,
// in registration order.
namespace AnimationEvents {
using Handler = std::function<void(const AnimationEvent&)>;
[[nodiscard]] Event<const AnimationEvent&>::Handle Subscribe(const GameObject* object, const std::string& functionName,
                                                             Handler handler);
// Runs the handlers of the event's function name on the object. An event that
// nothing handles is logged as a warning; answers whether a handler ran.
bool Send(const GameObject* object, const AnimationEvent& event);
bool HasHandler(const GameObject* object, const std::string& functionName);
}  // namespace AnimationEvents

}  // namespace engine
