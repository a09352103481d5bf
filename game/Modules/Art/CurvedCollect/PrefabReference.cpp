/*
 * Makes copies from either a live object or a resource path, with the live object taking
 * precedence.
 */
#include "game/Modules/Art/CurvedCollect/PrefabReference.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"

namespace quorlin {

// The flag stays true after the object dies, which lets Instantiate tell a destroyed original from
// one that was never given.
PrefabReference::PrefabReference(engine::GameObject* object) : _object(object), _hasObject(object != nullptr) {}

bool PrefabReference::IsSet() const { return _hasObject ? _object.Alive() : !_path.empty(); }

engine::GameObject* PrefabReference::Instantiate(engine::Transform* parent) const {
    if (_hasObject) {
        if (engine::GameObject* original = _object.Get()) return engine::Templates::Clone(*original, parent);
        engine::Log::Error("The template object to copy has been destroyed");
        return nullptr;
    }
    if (_path.empty()) {
        engine::Log::Error("No template object is set");
        return nullptr;
    }
    return engine::Templates::Instantiate(_path, parent);
}

}  // namespace quorlin
