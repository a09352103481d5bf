/*
 * Answers a component's questions by asking its game object, with neutral results (null, empty
 * text, false) while it has none, and supplies the empty defaults of the template hooks.
 */
#include "engine/Component.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// The name and tag getters return references, so the empty answer needs an object that outlives
// the call.
const std::string kEmpty;
}

Component::Component() = default;
Component::~Component() = default;

Transform* Component::GetTransform() const { return _gameObject ? _gameObject->GetTransform() : nullptr; }
const std::string& Component::GetName() const { return _gameObject ? _gameObject->GetName() : kEmpty; }
const std::string& Component::GetTag() const { return _gameObject ? _gameObject->GetTag() : kEmpty; }
bool Component::CompareTag(const std::string& tag) const { return _gameObject && _gameObject->CompareTag(tag); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->ActiveInHierarchy(); }

bool Component::IsBeingDestroyed() const { return _destroying || (_gameObject && _gameObject->IsBeingDestroyed()); }

// SetEnabled lives in GameObject.cpp, beside the activation code whose
// once-only guards it shares.

RoutineHandle Component::StartRoutine(Routine routine) {
    // The refused caller gets an empty handle. Having no object counts as inactive.
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || IsBeingDestroyed()) {
        Log::Error("StartRoutine: \"" + GetName() + "\" is inactive or being destroyed; the routine was not started");
        return {};
    }
    return RoutineOwner::StartRoutine(std::move(routine));
}

// Types without template fields or a description can leave these as they are.
void Component::Deserialize(const nlohmann::json&) {}
void Component::Serialize(nlohmann::json&) const {}
std::string Component::Describe() const { return {}; }

}  // namespace engine
