#include "engine/EngineComponentTypes.h"

#include "engine/ComponentFactory.h"

namespace engine {

// The table of the engine's own component types (game types are registered
// by the game's start-up hooks). "Transform" and "RectTransform" are not
// here: every object has its transform, and the factory reads those entries
// into it.
void RegisterEngineComponentTypes() {
}

}  // namespace engine
