#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;

// A behaviour or a visual attached to a GameObject. Components are made by
// GameObject::AddComponent<T>() (or by a template through the
// ComponentFactory) and owned by their object.
//
// Lifecycle, pinned by tests:
//   Awake      once, when the object is first active in the hierarchy (at once
//              for AddComponent on an active object; for a template, after the
//              whole tree is built and its fields are read)
//   OnEnable   after Awake, and each time the component becomes active and enabled
//   Start      once, in the Update phase of the first frame the component is
//              active and enabled, before its first Update
//   Update     every frame in the Update phase, in creation order
//   LateUpdate every frame in the LateUpdate phase, in creation order
// A component whose class has no Update (or no LateUpdate) of its own is
// called in that phase once: the base method notes that there is nothing to
// run, and a started component with neither leaves the update walks for
// good. So an override must never call Component::Update or
// Component::LateUpdate.
//   OnDisable  when it stops being active and enabled (also before destruction)
//   OnDestroy  when it is destroyed, if it was ever awake
// A component created during a frame's updates gets its Start and first
// Update in the next frame. Routines started by a component stop when its
// object leaves the hierarchy's active part and when the component dies.
class Component : public Object, public RoutineOwner {
public:
    Component();
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;
    const std::string& GetName() const;
    const std::string& GetTag() const;
    bool CompareTag(const std::string& tag) const;

    // The component's own switch (a phone engine's "enabled"). Transforms are
    // always enabled.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Whether Destroy has been called on this component or its object.
    bool IsBeingDestroyed() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // As RoutineOwner::StartRoutine, but refused with a logged error while the
    // object is inactive, since such a routine would be stopped at once.
    RoutineHandle StartRoutine(Routine routine);

    // Template fields: Deserialize reads the component's fields from its entry
    // in a template ({"type": ..., fields...}); Serialize writes them back so
    // that a built object can be saved or cloned. Missing fields keep their
    // defaults; bad ones are logged and keep their defaults too.
    virtual void Deserialize(const nlohmann::json& data);
    virtual void Serialize(nlohmann::json& out) const;

    // Human-readable state for engine::DescribeScene (one line, may be empty).
    virtual std::string Describe() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _hasUpdate = false; }
    virtual void LateUpdate() { _hasLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Called on every component of an object after its transform's parent
    // changed (layout and canvases listen to this).
    virtual void OnTransformParentChanged() {}

private:
    friend class GameObject;
    friend class Transform;
    friend struct ComponentLifecycle;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _destroying = false;
    bool _updates = true;                          // takes part in Update/LateUpdate (transforms do not)
    bool _hasUpdate = true;                        // false once the base Update ran: the class has none
    bool _hasLateUpdate = true;                    // likewise for LateUpdate
    size_t _updateSlot = static_cast<size_t>(-1);  // in the list of every component
    size_t _walkSlot = static_cast<size_t>(-1);    // in the update walks' list
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->template GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->template GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject ? _gameObject->template GetComponentInParent<T>(includeInactive) : nullptr;
}
}  // namespace engine
