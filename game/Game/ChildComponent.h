#pragma once
#include "engine/Component.h"
#include "engine/Transform.h"

namespace quorlin {

// The component of type T on the child at `path` below `owner`'s object (how
// the board's components find the parts of their templates); null when the
// child or its component is missing.
template <class T>
T* ChildComponent(const engine::Component& owner, const char* path) {
    engine::Transform* child = owner.GetTransform()->Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace quorlin
