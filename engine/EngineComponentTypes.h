#pragma once

namespace engine {

// Registers every engine component type with the ComponentFactory under the
// name templates use. The list is in EngineComponentTypes.cpp: a new engine
// component is one line there. The factory calls this when first used.
void RegisterEngineComponentTypes();

}  // namespace engine
