#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {

class Component;
class Transform;
class RectTransform;

// An object in a scene: a name, an active switch, a layer, a tag, a transform
// (a RectTransform for UI objects) and its components. The engine owns every
// GameObject; callers hold raw pointers inside a frame and Tracked<> across
// frames.
//
// Tree changes during a traversal are safe: per-frame updates walk a
// snapshot, Destroy waits for the end of the frame, and DestroyImmediate marks
// what it removes so that running loops skip it.
class GameObject : public Object {
public:
    // A new active object in the active scene, or under `parent` (in the
    // parent's scene) when one is given.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // The same with a RectTransform, for UI objects.
    static GameObject* CreateWithRect(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& GetName() const { return _name; }
    void SetName(const std::string& name) { _name = name; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // 0..31, see LayerMask; an out-of-range layer is logged and ignored.
    int GetLayer() const { return _layer; }
    void SetLayer(int layer);

    const std::string& GetTag() const { return _tag; }  // "Untagged" by default
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    Transform* GetTransform() const { return _transform; }
    // Null for objects with a plain Transform.
    RectTransform* GetRectTransform() const;
    Scene GetScene() const;
    bool IsBeingDestroyed() const { return _destroying; }

    // Adds a component. On an active object its Awake and OnEnable run before
    // this returns.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...), nullptr));
    }

    // Components are looked up in the order they were added (the transform first).
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first in sibling order.
    // Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](Component* c) {
            found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        T* found = nullptr;
        VisitParents(includeInactive, [&](Component* c) {
            found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }

    size_t ComponentCount() const { return _components.size(); }
    Component* GetComponentAt(size_t index) const;

    // Global look-ups over the loaded scenes (the kept objects included).
    // The first active object with this name.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // Every active and enabled component of a type, in creation order.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        VisitAllComponents(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitAllComponents(includeInactive, [&](Component* c) {
            found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }
    // Root objects of every loaded scene, in creation order.
    static std::vector<GameObject*> AllRootObjects();
    static size_t LiveObjectCount();
    // Components the frame's update walks still visit: those not yet started
    // and those whose class has an Update or a LateUpdate.
    static size_t WalkedComponentCount();

    // Keeps the object (its root, with a warning, when it is not a root)
    // across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Destroys at the end of the frame (or `delaySeconds` of game time later):
    // children first, each component's OnDisable then OnDestroy. The object
    // stops receiving updates at once. Null and repeated calls are harmless.
    static void Destroy(GameObject* object, float delaySeconds = 0);
    static void Destroy(Component* component, float delaySeconds = 0);
    // Destroys now. Prefer Destroy inside a frame.
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(Component* component);

private:
    friend class Component;
    friend class Transform;
    friend class ComponentFactory;
    friend class Templates;
    friend class SceneManager;
    friend struct Scene;
    friend struct ComponentLifecycle;

    GameObject(const std::string& name, bool rect);
    static GameObject* Make(const std::string& name, Transform* parent, bool rect);

    // Adds a component; reads its template fields (when given) before its
    // Awake, which runs now when the object is active and no template is
    // being built.
    Component* Attach(std::unique_ptr<Component> component, const nlohmann::json* data);
    static bool IsGone(const Component* c);

    using Visitor = std::function<bool(Component*)>;  // false stops the walk
    bool VisitTree(bool includeInactive, const Visitor& visit) const;
    void VisitParents(bool includeInactive, const Visitor& visit) const;
    static void VisitAllComponents(bool includeInactive, const Visitor& visit);

    // Template building: while suspended, new objects and components wait
    // for ResumeActivation, which wakes the built tree as one.
    static void SuspendActivation();
    static void ResumeActivation(GameObject* root);

    void Activate();    // this subtree became active in the hierarchy
    void Deactivate();  // this subtree stopped being active in the hierarchy
    void DestroyNow();
    void SetSceneRecursive(int handle);
    static void AddRoot(GameObject* go);
    static void RemoveRoot(GameObject* go);
    static void DestroySceneObjects(int handle);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroying = false;
    bool _dismantling = false;  // DestroyNow is running on it
    int _scene = 0;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

#include "engine/Component.h"
