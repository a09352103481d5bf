/*
 * Owns the game objects and drives their components from creation through activation and the frame
 * updates to destruction. One static State holds the objects and flat component lists, which the
 * Update and LateUpdate phases walk; EndOfFrame carries out the queued destroys and frees memory.
 * A handler may create, disable or destroy things in the middle of a walk. The tree walks that
 * call handlers therefore use Tracked snapshots, the flat lists take null holes instead of
 * shrinking, and destroyed objects wait in a graveyard. Lifecycle calls go through
 * ComponentLifecycle, whose flags are set before the handler runs.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/Application.h"
#include "engine/ChangeCounter.h"
#include "engine/Clock.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// Tells the update walks that a component's OnEnable ran or its OnDisable did.
void WalkEnabledChanged(Component* c);
}  // namespace

// The calls into components' lifecycle methods, in one place so that the
// flags that make each call happen once stay consistent.
struct ComponentLifecycle {
    // Logs a std::exception and goes on, so one failing handler does not stop the walk for the
    // others. Since callers set their flags first, a method that threw is not tried again: a
    // failed Awake or Start still counts as done.
    template <class F>
    static void Guarded(Component* c, const char* what, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            const std::string name = c->_gameObject ? c->_gameObject->GetName() : std::string("?");
            Log::Exception(e, std::string(what) + " of a component on \"" + name + "\"");
        }
    }
    // The flag is set before the call, so an activation triggered from inside Awake cannot run it
    // a second time.
    static void Awaken(Component* c) {
        if (c->_awoken || c->_destroying) return;
        c->_awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Needs Awake done, the component's own switch on and the object active in the hierarchy. If
    // one is missing nothing is queued; a later Activate or SetEnabled tries again. _enableCalled
    // records that an OnDisable is now owed.
    static void Enable(Component* c) {
        if (!c->_awoken || c->_enableCalled || !c->_enabled || c->_destroying) return;
        if (!c->_gameObject || !c->_gameObject->ActiveInHierarchy()) return;
        c->_enableCalled = true;
        WalkEnabledChanged(c);
        if (!c->_started) startDue = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    }
    // Pairs with Enable: without an earlier OnEnable there is no OnDisable. Clearing the flag
    // first keeps a nested call from repeating it.
    static void Disable(Component* c) {
        if (!c->_enableCalled) return;
        c->_enableCalled = false;
        WalkEnabledChanged(c);
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // Start and the updates run for components that are awake, enabled and
    // active (which is what _enableCalled records) and not being destroyed.
    // Set when a component that has not started is enabled: only then can a
    // frame's start walk find a component to start.
    static inline bool startDue = true;
    // Both destroying flags are read because Destroy on an object marks that object and its
    // children, not their components.
    static bool Runs(const Component* c) {
        return c && c->_enableCalled && !c->_destroying && c->_gameObject && !c->_gameObject->_destroying;
    }
    static void StartIfDue(Component* c) {
        if (!Runs(c) || c->_started) return;
        c->_started = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
    // A component enabled after this frame's start walk is enabled but not started, so its first
    // Update waits until its Start has run.
    static void RunUpdate(Component* c) {
        if (!Runs(c) || !c->_started || !c->_hasUpdate) return;
        Guarded(c, "Update", [c] { c->Update(); });
    }
    static void RunLateUpdate(Component* c) {
        if (!Runs(c) || !c->_started || !c->_hasLateUpdate) return;
        Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    // _destroying is set first so that OnDisable cannot enable the component again. OnDestroy only
    // runs where Awake did: a component on an object that was never active goes without either
    // call.
    static void RunDestroy(Component* c) {
        c->_destroying = true;
        ChangeCounter::HierarchyChanged();
        Disable(c);
        c->StopAllRoutines();
        if (c->_awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    static void ParentChanged(Component* c) {
        Guarded(c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
    }
    static bool& Destroying(Component* c) { return c->_destroying; }
    static size_t& Slot(Component* c) { return c->_updateSlot; }
    static size_t& WalkSlot(Component* c) { return c->_walkSlot; }
    static bool Updates(const Component* c) { return c->_updates; }
    static bool Enabled(const Component* c) { return c->_enableCalled; }
    // Started, and its class has neither an Update nor a LateUpdate: nothing
    // for the update walks to do with it any more.
    static bool Idle(const Component* c) { return c->_started && !c->_hasUpdate && !c->_hasLateUpdate; }
    // With _awoken set in advance, Awaken passes over transforms.
    static void MarkTransform(Component* c) {
        c->_updates = false;
        c->_awoken = true;
    }
    static void SetOwner(Component* c, GameObject* go) { c->_gameObject = go; }
    static void EndLife(Component* c) { c->EndLife(); }
};

namespace {
// The largest size_t, so it fails the slot < size() test made before a slot is used.
constexpr size_t kNoSlot = static_cast<size_t>(-1);

// Handlers may add or remove components, which would break a loop over the vector itself. The copy
// keeps its order, and an entry destroyed meanwhile reads as null.
std::vector<Tracked<Component>> TrackAll(const std::vector<std::unique_ptr<Component>>& components) {
    std::vector<Tracked<Component>> out;
    out.reserve(components.size());
    for (const auto& c : components) out.emplace_back(c.get());
    return out;
}

// Holds either an object or a component, the other staying empty. It is carried out at the first
// end of frame whose Clock::Time() has reached due.
struct PendingDestroy {
    Tracked<GameObject> object;
    Tracked<Component> component;
    double due = 0;
};

// A component of the update walks, with whether it is enabled (its OnEnable
// ran): the walks skip the disabled ones, most of a scene's on inactive
// objects, without reading the components themselves.
struct Walked {
    Component* component = nullptr;
    bool enabled = false;
};

struct State {
    // Keyed by the object's own address, so DestroyNow can tell an object that still lives from
    // one already moved to the graveyard.
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned;
    std::vector<GameObject*> roots;      // of every scene, in creation (sibling) order
    std::vector<Component*> components;  // every component but transforms, in creation order; null holes
    std::vector<Walked> walked;          // those the update walks visit (not yet known to be idle); null holes
    // Set by a hole in either list; one Compact closes both.
    bool holes = false;
    // VisitAllComponents raises this too. While it is above zero, Compact moves nothing and
    // FreeGraveyard frees nothing, so indexes and component pointers stay usable through nested
    // walks.
    int walking = 0;  // update walks in progress
    std::vector<PendingDestroy> pending;
    // Destroyed objects whose memory waits until no engine walk or callback
    // can still be using them.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> graveyardComponents;
    // A nesting count: activation waits until the outermost suspension ends.
    int suspended = 0;
    std::vector<Tracked<GameObject>> suspendedRoots;
    Event<>::Handle update, lateUpdate, endOfFrame;

    State();
    ~State() {
        // Teardown is silent: no lifecycle calls, just memory. Objects are
        // freed roots first; destructors do not walk the tree.
        update.Reset();
        lateUpdate.Reset();
        endOfFrame.Reset();
        graveyardComponents.clear();
        graveyard.clear();
        owned.clear();
    }

    // Closing the holes shifts the entries behind them, so the slots stored in the components are
    // written anew. With A, null, C, the component C goes from slot 2 to slot 1. The order of the
    // rest is kept, and with it the order of updates.
    void Compact() {
        if (!holes || walking > 0) return;
        std::erase(components, nullptr);
        for (size_t i = 0; i < components.size(); ++i) ComponentLifecycle::Slot(components[i]) = i;
        std::erase_if(walked, [](const Walked& w) { return w.component == nullptr; });
        for (size_t i = 0; i < walked.size(); ++i) ComponentLifecycle::WalkSlot(walked[i].component) = i;
        holes = false;
    }

    // Where a component leaves the lists: a hole until the next compaction.
    void Drop(Component* c) {
        size_t& slot = ComponentLifecycle::Slot(c);
        // The entry must really be this component. A transform is never put in the lists, and a
        // component dropped before has kNoSlot.
        if (slot < components.size() && components[slot] == c) {
            components[slot] = nullptr;
            holes = true;
        }
        slot = kNoSlot;
        Leave(c);
    }
    // Takes a component out of the update walks only.
    void Leave(Component* c) {
        // The component stays in the full list, so VisitAllComponents still finds it.
        size_t& slot = ComponentLifecycle::WalkSlot(c);
        if (slot < walked.size() && walked[slot].component == c) {
            walked[slot] = {};
            holes = true;
        }
        slot = kNoSlot;
    }

    template <class F>
    void Walk(F&& step) {
        ++walking;
        // The count is taken once: components added by a step lie beyond it and wait for the next
        // walk. Entries cannot move meanwhile, because walking holds Compact back.
        const size_t count = walked.size();
        for (size_t i = 0; i < count; ++i) {
            // Read again at each step: a step may add components to the list.
            const Walked w = walked[i];
            // A hole has enabled false, so this test also keeps null components away from the
            // step.
            if (w.enabled) step(w.component);
        }
        --walking;
        Compact();
    }

    void RunDeferredDestroys();
    void FreeGraveyard() {
        if (walking > 0) return;
        graveyardComponents.clear();
        graveyard.clear();
    }
};

State& S() { return StaticState<State>::Get(); }

void WalkEnabledChanged(Component* c) {
    State& s = S();
    const size_t slot = ComponentLifecycle::WalkSlot(c);
    // Transforms and components that have left the walks have no entry of their own, so there is
    // nothing to update for them.
    if (slot < s.walked.size() && s.walked[slot].component == c)
        s.walked[slot].enabled = ComponentLifecycle::Enabled(c);
}

State::State() {
    // Due Starts get a walk of their own before the first Update. A component created by a Start
    // lies past that walk's count, so it has not started and RunUpdate skips it in this frame.
    update = Application::Phase(FramePhase::Update).Subscribe([this] {
        if (ComponentLifecycle::startDue) {
            // Cleared first: a component enabled by a Start is walked again next frame.
            ComponentLifecycle::startDue = false;
            Walk([](Component* c) { ComponentLifecycle::StartIfDue(c); });
        }
        Walk([](Component* c) { ComponentLifecycle::RunUpdate(c); });
    });
    lateUpdate = Application::Phase(FramePhase::LateUpdate).Subscribe([this] {
        Walk([this](Component* c) {
            ComponentLifecycle::RunLateUpdate(c);
            // Checked after LateUpdate, when a component enabled at the start of the frame has had
            // its Start. Leaving makes a hole that Walk closes at its end.
            if (ComponentLifecycle::Idle(c)) Leave(c);
        });
    });
    endOfFrame = Application::Phase(FramePhase::EndOfFrame).Subscribe([this] {
        // In this order, what is destroyed here can be freed in the same end of frame.
        RunDeferredDestroys();
        FreeGraveyard();
    });
}

void State::RunDeferredDestroys() {
    const double now = Clock::Time();
    // Destroying may queue more (an OnDestroy that destroys another object):
    // those due now are handled in the same pass.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].due > now) continue;
        // A copy, because the destroy calls below may push to pending and move its storage. The
        // entry is emptied before them, so it cannot be carried out twice.
        PendingDestroy item = pending[i];
        pending[i].object = {};
        pending[i].component = {};
        if (GameObject* go = item.object.Get()) GameObject::DestroyImmediate(go);
        if (Component* c = item.component.Get()) GameObject::DestroyImmediate(c);
    }
    // This also drops delayed entries whose target was destroyed by other means before its time
    // came.
    std::erase_if(pending, [](const PendingDestroy& p) { return !p.object && !p.component; });
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

GameObject::GameObject(const std::string& name, bool) : _name(name) {}
GameObject::~GameObject() {
    // The last added first, the transform last: a component's destructor may
    // still reach its object's transform.
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) { return Make(name, parent, false); }
GameObject* GameObject::CreateWithRect(const std::string& name, Transform* parent) { return Make(name, parent, true); }

// Builds an object with just its transform, which always becomes component 0; DestroyNow relies on
// that place. A child takes its parent's scene and is not listed in roots. Without a usable parent
// the object becomes a root of the active scene.
GameObject* GameObject::Make(const std::string& name, Transform* parent, bool rect) {
    State& s = S();
    ChangeCounter::HierarchyChanged();
    std::unique_ptr<GameObject> owned(new GameObject(name, rect));
    GameObject* go = owned.get();
    s.owned.emplace(go, std::move(owned));

    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    ComponentLifecycle::MarkTransform(t.get());
    ComponentLifecycle::SetOwner(t.get(), go);
    go->_transform = t.get();
    go->_components.push_back(std::move(t));

    if (parent && parent->GetGameObject() && !parent->GetGameObject()->_destroying) {
        go->_scene = parent->GetGameObject()->_scene;
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
    } else {
        if (parent) Log::Error("GameObject::Create: the parent of \"" + name + "\" is being destroyed; made a root");
        go->_scene = SceneManager::ActiveHandle();
        s.roots.push_back(go);
    }
    return go;
}

// Takes ownership, then registers the component, reads its fields and, if the object is active,
// wakes and enables it. Returns null when the component is refused, which also frees it, or when
// its own Awake or OnEnable destroyed it.
Component* GameObject::Attach(std::unique_ptr<Component> component, const nlohmann::json* data) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("GameObject::AddComponent: \"" + _name +
                   "\" already has its transform; create the object with CreateWithRect for a RectTransform");
        return nullptr;
    }
    if (_destroying) {
        Log::Error("GameObject::AddComponent: \"" + _name + "\" is being destroyed");
        return nullptr;
    }
    State& s = S();
    Component* c = component.get();
    ComponentLifecycle::SetOwner(c, this);
    _components.push_back(std::move(component));
    // The index it is about to take: with five entries in the list, the new slot is 5.
    ComponentLifecycle::Slot(c) = s.components.size();
    s.components.push_back(c);
    ComponentLifecycle::WalkSlot(c) = s.walked.size();
    s.walked.push_back({c, ComponentLifecycle::Enabled(c)});

    if (data) {
        ComponentLifecycle::Guarded(c, "reading the template fields", [c, data] { c->Deserialize(*data); });
        // Written straight to the field, without SetEnabled, since the component is not awake yet
        // and no callback is due. Enable reads it below.
        if (data->is_object() && data->contains("enabled") && (*data)["enabled"].is_boolean())
            c->_enabled = (*data)["enabled"].get<bool>();
    }
    // Counted once the component is in place with its fields, before its
    // Awake and OnEnable may look things up.
    ChangeCounter::HierarchyChanged();
    // While activation is suspended or the object is inactive, Awake and OnEnable are left to a
    // later Activate.
    if (s.suspended == 0 && ActiveInHierarchy()) {
        Tracked<Component> alive(c);
        ComponentLifecycle::Awaken(c);
        if (alive) ComponentLifecycle::Enable(c);
        if (!alive) return nullptr;
    }
    return c;
}

void GameObject::SuspendActivation() { ++S().suspended; }

// Ends one level of suspension and remembers the root. With two levels open, the first call stores
// A and takes the count from 2 to 1; the second stores B, reaches 0 and activates A, then B.
void GameObject::ResumeActivation(GameObject* root) {
    State& s = S();
    if (root) s.suspendedRoots.emplace_back(root);
    // Surplus calls must not take the count below zero.
    if (s.suspended > 0) --s.suspended;
    if (s.suspended > 0) return;
    std::vector<Tracked<GameObject>> roots;
    // Swapped out first, so a handler that suspends and resumes again fills a fresh list and does
    // not disturb this loop.
    roots.swap(s.suspendedRoots);
    for (auto& r : roots)
        if (GameObject* go = r.Get(); go && go->ActiveInHierarchy()) go->Activate();
}

// ---------------------------------------------------------------------------
// Activity

bool GameObject::ActiveInHierarchy() const {
    // One inactive object anywhere up the chain is enough for false.
    for (const GameObject* go = this; go;) {
        if (!go->_activeSelf) return false;
        Transform* parent = go->_transform ? go->_transform->GetParent() : nullptr;
        go = parent ? parent->GetGameObject() : nullptr;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    ChangeCounter::HierarchyChanged();
    // Callbacks follow the change in the hierarchy, not the object's own flag. Below an inactive
    // parent both values are false, so only the flag changes and the parent's later activation
    // picks it up.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    const bool now = ActiveInHierarchy();
    if (!was && now) Activate();
    if (was && !now) Deactivate();
}

// Wakes and enables the object's components in the order added, then its children. Running it on a
// partly active tree does no harm: Awaken and Enable pass over what is already done.
void GameObject::Activate() {
    if (S().suspended > 0 || _destroying) return;
    Tracked<GameObject> self(this);
    std::vector<Tracked<Component>> comps = TrackAll(_components);
    for (auto& tc : comps) {
        // Asked before each component, because the previous handler may have destroyed the object
        // or switched it off; the rest then stays untouched.
        if (!self || !ActiveInHierarchy()) return;
        if (Component* c = tc.Get()) {
            ComponentLifecycle::Awaken(c);
            // Awake itself may have done the same, so the state is checked again before OnEnable.
            if (tc && self && ActiveInHierarchy()) ComponentLifecycle::Enable(c);
        }
    }
    if (!self) return;
    std::vector<Tracked<GameObject>> kids;
    for (Transform* t : _transform->_children) kids.emplace_back(t->GetGameObject());
    for (auto& k : kids) {
        if (!self || !ActiveInHierarchy()) return;
        GameObject* child = k.Get();
        // A child that is off itself, or that a handler has moved to another parent, is left out.
        if (child && child->_activeSelf && child->_transform->GetParent() == _transform) child->Activate();
    }
}

void GameObject::Deactivate() {
    Tracked<GameObject> self(this);
    std::vector<Tracked<Component>> comps = TrackAll(_components);
    for (auto& tc : comps) {
        if (Component* c = tc.Get()) {
            // A phone engine stops an object's routines when it goes inactive.
            c->StopAllRoutines();
            ComponentLifecycle::Disable(c);
        }
    }
    if (!self) return;
    std::vector<Tracked<GameObject>> kids;
    for (Transform* t : _transform->_children) kids.emplace_back(t->GetGameObject());
    for (auto& k : kids) {
        GameObject* child = k.Get();
        // Children that were off themselves were not active before and need no call. One that is
        // active again, because a handler moved it or switched its parent back on, keeps running.
        if (child && child->_activeSelf && !child->ActiveInHierarchy()) child->Deactivate();
    }
}

void Component::SetEnabled(bool enabled) {
    // Transforms have no enabled state to switch.
    if (_enabled == enabled || dynamic_cast<Transform*>(this)) return;
    ChangeCounter::HierarchyChanged();
    _enabled = enabled;
    // Enable does nothing yet if the component is not awake or its object is inactive; _enabled
    // keeps the wish until Activate.
    if (enabled)
        ComponentLifecycle::Enable(this);
    else
        ComponentLifecycle::Disable(this);
}

void GameObject::SetLayer(int layer) {
    // Valid layers run from 0 to LayerMask::Count - 1; any other value is logged and the old layer
    // stays.
    if (layer < 0 || layer >= LayerMask::Count) {
        Log::Error("GameObject::SetLayer: layer " + std::to_string(layer) + " is out of range on \"" + _name + "\"");
        return;
    }
    ChangeCounter::Assign(_layer, layer);
}

void GameObject::SetTag(const std::string& tag) {
    if (tag == _tag) return;
    // The main camera is found by its tag.
    ChangeCounter::HierarchyChanged();
    _tag = tag;
}

// Null when the object was made with a plain transform.
RectTransform* GameObject::GetRectTransform() const { return dynamic_cast<RectTransform*>(_transform); }

Scene GameObject::GetScene() const { return Scene{_scene}; }

Component* GameObject::GetComponentAt(size_t index) const {
    return index < _components.size() ? _components[index].get() : nullptr;
}

bool GameObject::IsGone(const Component* c) { return c == nullptr || c->_destroying; }

// ---------------------------------------------------------------------------
// Walks

bool GameObject::VisitTree(bool includeInactive, const Visitor& visit) const {
    // True means carry on: an inactive start visits nothing but does not stop the caller. False
    // comes only from the visitor and ends the whole recursion.
    if (!includeInactive && !ActiveInHierarchy()) return true;
    for (const auto& c : _components)
        if (!visit(c.get())) return false;
    for (Transform* t : _transform->_children) {
        GameObject* child = t->GetGameObject();
        // The object's own flag is enough here, since its parents are known to be active.
        if (!includeInactive && !child->_activeSelf) continue;
        if (!child->VisitTree(includeInactive, visit)) return false;
    }
    return true;
}

void GameObject::VisitParents(bool includeInactive, const Visitor& visit) const {
    for (const GameObject* go = this; go;) {
        // Asked at each level and not just once: an inactive object can have an active parent,
        // whose components are still visited.
        if (includeInactive || go->ActiveInHierarchy()) {
            for (const auto& c : go->_components)
                if (!visit(c.get())) return;
        }
        Transform* parent = go->_transform->GetParent();
        go = parent ? parent->GetGameObject() : nullptr;
    }
}

void GameObject::VisitAllComponents(bool includeInactive, const Visitor& visit) {
    // A mere query should not create the State.
    if (!StaticState<State>::Exists()) return;
    State& s = S();
    // A visitor that destroys components leaves holes instead of moving entries. Components it
    // adds lie past the count and are not visited.
    ++s.walking;
    const size_t count = s.components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = s.components[i];
        if (!c || c->_destroying) continue;
        if (!includeInactive && !c->IsActiveAndEnabled()) continue;
        // A break and not a return, so that walking is lowered again and the holes are closed.
        if (!visit(c)) break;
    }
    --s.walking;
    s.Compact();
}

namespace {
// Depth first, an object before its children. An inactive object hides everything below it.
GameObject* FindIn(GameObject* go, const std::function<bool(GameObject*)>& match) {
    if (!go->ActiveSelf()) return nullptr;
    if (match(go)) return go;
    for (Transform* t : go->GetTransform()->Children())
        if (GameObject* found = FindIn(t->GetGameObject(), match)) return found;
    return nullptr;
}
void CollectIn(GameObject* go, const std::function<bool(GameObject*)>& match, std::vector<GameObject*>& out) {
    if (!go->ActiveSelf()) return;
    if (match(go)) out.push_back(go);
    for (Transform* t : go->GetTransform()->Children()) CollectIn(t->GetGameObject(), match, out);
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        // A path: the first segment names a root.
        const size_t slash = name.find('/');
        // For "A/B/C" the root name is "A" and the root's transform is asked for "B/C". Several
        // roots may share a name, so a miss goes on to the next one.
        const std::string rootName = name.substr(0, slash);
        for (GameObject* root : AllRootObjects()) {
            if (root->_name != rootName || !root->_activeSelf) continue;
            Transform* t = root->_transform->Find(name.substr(slash + 1));
            // The path may lead through inactive objects, so the whole chain above the result is
            // checked.
            if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
        }
        return nullptr;
    }
    for (GameObject* root : AllRootObjects())
        if (GameObject* f = FindIn(root, [&](GameObject* g) { return g->_name == name && !g->_destroying; })) return f;
    return nullptr;
}

// With several matches the first in root order, depth first, is returned.
GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* root : AllRootObjects())
        if (GameObject* f = FindIn(root, [&](GameObject* g) { return g->_tag == tag && !g->_destroying; })) return f;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* root : AllRootObjects())
        CollectIn(
            root, [&](GameObject* g) { return g->_tag == tag && !g->_destroying; }, out);
    return out;
}

// Returned by value: a caller's loop is not disturbed when roots are added or removed meanwhile.
std::vector<GameObject*> GameObject::AllRootObjects() {
    if (!StaticState<State>::Exists()) return {};
    return S().roots;
}

size_t GameObject::LiveObjectCount() { return StaticState<State>::Exists() ? S().owned.size() : 0; }
// Holes are not counted, so the number is right even in the middle of a walk.
size_t GameObject::WalkedComponentCount() {
    if (!StaticState<State>::Exists()) return 0;
    const State& s = S();
    return static_cast<size_t>(
        std::count_if(s.walked.begin(), s.walked.end(), [](const Walked& w) { return w.component; }));
}

// A new root goes to the end, as the last sibling.
void GameObject::AddRoot(GameObject* go) { S().roots.push_back(go); }
void GameObject::RemoveRoot(GameObject* go) { std::erase(S().roots, go); }

// ---------------------------------------------------------------------------
// Scenes

void GameObject::SetSceneRecursive(int handle) {
    _scene = handle;
    for (Transform* t : _transform->_children) t->GetGameObject()->SetSceneRecursive(handle);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->_destroying) return;
    GameObject* root = object->_transform->GetRoot()->GetGameObject();
    if (root != object)
        Log::Warning("DontDestroyOnLoad: \"" + object->_name + "\" is not a root; keeping its root \"" + root->_name +
                     "\"");
    // The whole tree moves to the kept scene's handle, so DestroySceneObjects for another scene no
    // longer matches its root.
    root->SetSceneRecursive(SceneManager::KeptHandle());
}

void GameObject::DestroySceneObjects(int handle) {
    if (!StaticState<State>::Exists()) return;
    // Objects created by OnDestroy handlers land in the scene being unloaded
    // too; a few passes catch them.
    for (int pass = 0; pass < 8; ++pass) {
        // Collected before destroying, since each destroy changes the list of roots. Tracked
        // covers a root that another one's OnDestroy has already taken down.
        std::vector<Tracked<GameObject>> doomed;
        for (GameObject* root : S().roots)
            if (root->_scene == handle) doomed.emplace_back(root);
        // The usual way out, on the pass after the last object went. The limit of eight is for
        // handlers that create a new object each time.
        if (doomed.empty()) return;
        for (auto& d : doomed)
            if (GameObject* go = d.Get()) DestroyImmediate(go);
    }
    Log::Error("SceneManager: objects keep appearing in a scene being unloaded");
}

// ---------------------------------------------------------------------------
// Destruction

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->_destroying) return;
    State& s = S();
    // A negative delay counts as zero. At time 10 with a delay of 2.5 the entry falls due at 12.5,
    // and until then the object runs as usual.
    s.pending.push_back({Tracked<GameObject>(object), {}, Clock::Time() + std::max(0.0f, delaySeconds)});
    if (delaySeconds <= 0) {
        // It leaves the look-ups and the picture at once.
        ChangeCounter::HierarchyChanged();
        // It stops updating at once; its children with it.
        std::function<void(GameObject*)> mark = [&](GameObject* g) {
            // Only the mark is made now. OnDisable and OnDestroy follow at the end of the frame,
            // when the queued entry reaches DestroyNow.
            g->_destroying = true;
            for (Transform* t : g->_transform->_children) mark(t->GetGameObject());
        };
        mark(object);
    }
}

void GameObject::Destroy(Component* component, float delaySeconds) {
    if (!component || component->_destroying) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    S().pending.push_back({{}, Tracked<Component>(component), Clock::Time() + std::max(0.0f, delaySeconds)});
    if (delaySeconds <= 0) {
        // Enough to stop its updates, because Runs reads this flag; its callbacks wait for the end
        // of the frame.
        component->_destroying = true;
        ChangeCounter::HierarchyChanged();
    }
}

void GameObject::DestroyImmediate(Component* component) {
    if (!component) return;
    GameObject* go = component->_gameObject;
    if (!go) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("DestroyImmediate: a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    auto it = std::find_if(go->_components.begin(), go->_components.end(),
                           [&](const auto& p) { return p.get() == component; });
    if (it == go->_components.end()) return;  // already gone
    Tracked<GameObject> owner(go);
    ChangeCounter::HierarchyChanged();
    ComponentLifecycle::RunDestroy(component);
    if (!owner) return;  // the handler destroyed the object and the component with it
    // Searched again: the handlers may have added or removed components, which invalidates the
    // iterator, or destroyed this very component.
    it = std::find_if(go->_components.begin(), go->_components.end(),
                      [&](const auto& p) { return p.get() == component; });
    if (it == go->_components.end()) return;
    State& s = S();
    s.Drop(component);
    std::unique_ptr<Component> owned = std::move(*it);
    go->_components.erase(it);
    ComponentLifecycle::EndLife(owned.get());
    // Kept until the graveyard is emptied, because the call may come from one of the component's
    // own methods, which still has to return.
    s.graveyardComponents.push_back(std::move(owned));
    s.Compact();
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) object->DestroyNow();
}

void GameObject::DestroyNow() {
    State& s = S();
    auto found = s.owned.find(this);
    if (found == s.owned.end()) return;  // already destroyed
    // A guard against re-entry: an OnDestroy that destroys its own object
    // again while this runs.
    if (_dismantling) return;
    // Separate from _destroying, which Destroy has already set by the time the deferred call
    // arrives here and which therefore cannot tell a running teardown.
    _dismantling = true;
    _destroying = true;
    ChangeCounter::HierarchyChanged();

    // Children first, the last child first.
    while (!_transform->_children.empty()) {
        GameObject* child = _transform->_children.back()->GetGameObject();
        // The child unlinks itself in its own DestroyNow, which is what normally shortens the
        // list.
        child->DestroyNow();
        if (!_transform->_children.empty() && _transform->_children.back()->GetGameObject() == child) {
            // The child refused to go (it is being destroyed further up the
            // stack): unlink it so this loop ends.
            _transform->_children.pop_back();
            child->_transform->_parent = nullptr;
        }
    }

    // Then the object's own components, the last added first.
    std::vector<Tracked<Component>> comps;
    // Stops before index 0, the transform, which gets no OnDestroy. With four components the order
    // is 3, 2, 1.
    for (size_t i = _components.size(); i-- > 1;) comps.emplace_back(_components[i].get());
    for (auto& tc : comps)
        if (Component* c = tc.Get()) ComponentLifecycle::RunDestroy(c);
    // Components added by the handlers above are dropped without callbacks.
    for (auto& c : _components) {
        ComponentLifecycle::Destroying(c.get()) = true;
        s.Drop(c.get());
    }

    // Out of the tree.
    _transform->DetachFromParent();
    for (Transform* t : _transform->_children) t->_parent = nullptr;
    _transform->_children.clear();

    for (auto& c : _components) ComponentLifecycle::EndLife(c.get());
    EndLife();
    // The first iterator may be stale by now, as the handlers can create and destroy objects and
    // so change the map.
    found = s.owned.find(this);
    if (found != s.owned.end()) {
        // From here on the object is no longer counted as live, but its memory stays until
        // FreeGraveyard, so callers further up the stack can still return through it.
        s.graveyard.push_back(std::move(found->second));
        s.owned.erase(found);
    }
    s.Compact();
}

}  // namespace engine
