#pragma once
#include <string>

#include "engine/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace quorlin {

// The template a flying copy is made from: a built-in template by resource
// path ("Collect/FlyingCoin"), or a live object of a scene that is copied.
// Templates name the resource path; code may hand over a live object.
class PrefabReference {
public:
    PrefabReference() = default;
    PrefabReference(std::string resourcePath) : _path(std::move(resourcePath)) {}
    PrefabReference(const char* resourcePath) : _path(resourcePath ? resourcePath : "") {}
    PrefabReference(engine::GameObject* object);

    bool IsSet() const;
    const std::string& Path() const { return _path; }
    engine::GameObject* Object() const { return _object.Get(); }

    // A new copy under `parent`; null (logged) when nothing is set or the
    // live object is gone.
    engine::GameObject* Instantiate(engine::Transform* parent) const;

private:
    std::string _path;
    engine::Tracked<engine::GameObject> _object;
    bool _hasObject = false;
};

}  // namespace quorlin
