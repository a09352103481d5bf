/*
 * Pins down the order of component lifecycle calls and what happens when objects are made,
 * switched, moved or destroyed in the middle of them. Recorder components write their calls into
 * one journal that belongs to the fixture; a test drives frames with TickFrames, then compares the
 * result of Take, which also empties the journal. Hooks on a Recorder let a test act from inside
 * Awake, Start or Update. Further cases cover routines, lookups, building from JSON templates and
 * the arithmetic of reparenting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::Component;
using engine::GameObject;
using quorlin::test::AppFixture;

// Records every lifecycle call as "<name>.<call>" into a shared journal.
class Recorder : public Component {
public:
    // Static because components are created by AddComponent or by the factory, where a test has no
    // chance to hand them a pointer. It is null outside a test, and Note then drops the entry.
    static std::vector<std::string>* journal;
    std::string label = "?";
    // The hooks run after their call has been noted, so in the journal the call stands before
    // whatever its hook causes.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onStart;

    void Deserialize(const nlohmann::json& data) override {
        // A missing "label" keeps the current one. The label is read before the note, so the entry
        // already carries the new name, as in "outer.Deserialize".
        label = data.value("label", label);
        Note("Deserialize");
    }
    void Serialize(nlohmann::json& out) const override { out["label"] = label; }

protected:
    void Note(const char* what) {
        if (journal) journal->push_back(label + "." + what);
    }
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
std::vector<std::string>* Recorder::journal = nullptr;

class GameObjects : public AppFixture {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        AppFixture::SetUp();
        Recorder::journal = &log;
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that calls made during teardown are not
        // recorded and the static does not go on pointing at a member of a fixture that is about
        // to disappear.
        Recorder::journal = nullptr;
        AppFixture::TearDown();
    }
    // The label is set once AddComponent has returned, so calls made within AddComponent are
    // journalled under "?". The returned pointer does not own the component; tests end its life
    // through GameObject::Destroy or DestroyImmediate.
    Recorder* Make(const std::string& label, engine::Transform* parent = nullptr) {
        auto* r = GameObject::Create(label, parent)->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    // Hands over the entries and leaves the log empty, so an expectation covers just the calls
    // since the previous Take. A bare Take() is used to throw away setup noise.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(GameObjects, AwakeAndEnableAtOnceStartBeforeTheFirstUpdateInCreationOrder) {
    // AddComponent on an active object wakes it before returning; the label
    // is set afterwards, so the first two entries carry the default label.
    Make("a");
    Make("b");
    EXPECT_EQ(Take(), (Calls{"?.Awake", "?.OnEnable", "?.Awake", "?.OnEnable"}));

    // A frame runs phase by phase, not object by object: both starts, then both updates, then both
    // late updates.
    TickFrames(1);
    EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    TickFrames(1);
    EXPECT_EQ(Take(), (Calls{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(GameObjects, AComponentMadeDuringUpdateStartsAndUpdatesNextFrame) {
    Recorder* a = Make("a");
    Recorder* made = nullptr;
    a->onUpdate = [&](Recorder&) {
        // The hook runs again in the second frame; without this guard it would make another object
        // there and add its Awake and OnEnable to the expected list.
        if (made) return;
        made = Make("late");
    };
    TickFrames(1);
    // Drops the frame in which "late" was made, so the comparison below begins with the frame that
    // starts it.
    Take();
    TickFrames(1);
    // The new one starts before its first update, and not before the next frame.
    EXPECT_EQ(Take(), (Calls{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(GameObjects, AComponentMadeInAStartAfterQuietFramesStartsInTheNextFrame) {
    Make("a");
    TickFrames(3);  // nothing left to start
    Recorder* b = Make("b");
    Recorder* made = nullptr;
    // Creates an object while the start phase is running. Its Awake and OnEnable follow b.Start at
    // once, but it gets no Start, Update or LateUpdate in that frame; these come with the next
    // one.
    b->onStart = [&](Recorder&) { made = Make("made"); };
    Take();
    TickFrames(1);
    EXPECT_EQ(Take(),
              (Calls{"b.Start", "?.Awake", "?.OnEnable", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    ASSERT_NE(made, nullptr);
    TickFrames(1);
    EXPECT_EQ(Take(), (Calls{"made.Start", "a.Update", "b.Update", "made.Update", "a.LateUpdate", "b.LateUpdate",
                             "made.LateUpdate"}));
}

TEST_F(GameObjects, InactiveObjectsWaitForActivationAndDisabledComponentsDoNotUpdate) {
    GameObject* go = GameObject::Create("box");
    // Deactivated before the component is added, which holds Awake back. That is why the label is
    // already in place when it runs and the entry reads "r.Awake" rather than "?.Awake".
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->label = "r";
    TickFrames(1);
    EXPECT_TRUE(Take().empty());

    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"r.OnDisable"}));
    TickFrames(1);
    EXPECT_TRUE(Take().empty());  // no Start while disabled
    // OnEnable comes from this call itself. Start is still owed, because the component was
    // disabled before it ever saw a frame, and so it runs in the next tick ahead of the first
    // Update.
    r->SetEnabled(true);
    TickFrames(1);
    EXPECT_EQ(Take(), (Calls{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));

    // Deactivating a parent disables the children's components.
    GameObject* parent = GameObject::Create("parent");
    Recorder* child = Make("child", parent->GetTransform());
    Take();
    // The child's own flag stays true; it is its place under an inactive parent that makes
    // ActiveInHierarchy false and brings OnDisable.
    parent->SetActive(false);
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(child->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Take(), (Calls{"child.OnDisable"}));
}

// The walks skip switched-off components without looking at them; switching
// during a walk still counts at once, in creation order.
TEST_F(GameObjects, ComponentsSwitchedDuringAFrameUpdateInTheirPlaceOrNotAtAll) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Recorder* c = Make("c");
    // Uses up the three Start calls, so the frames compared below contain none.
    TickFrames(1);
    b->SetEnabled(false);
    // The walk goes a, b, c. From a's turn, b and c both still lie ahead, so the switches decide
    // about this very frame: b gets Update and LateUpdate, c gets neither.
    a->onUpdate = [&](Recorder&) {
        b->SetEnabled(true);   // later in this walk: it updates in its place
        c->SetEnabled(false);  // later too: no update this frame
    };
    Take();
    TickFrames(1);
    EXPECT_EQ(Take(), (Calls{"a.Update", "b.OnEnable", "c.OnDisable", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

    // Switched back on by the last one in the walk, the first waits for the next frame.
    a->onUpdate = nullptr;
    a->SetEnabled(false);
    c->SetEnabled(true);
    // When c runs, the update walk has already passed a's place, so a misses Update. The late
    // update walk has not begun yet, so a does get LateUpdate in the same frame. In the second
    // frame a is enabled already, and the repeated call adds no OnEnable entry.
    c->onUpdate = [&](Recorder&) { a->SetEnabled(true); };
    Take();
    TickFrames(2);
    EXPECT_EQ(Take(), (Calls{"b.Update", "c.Update", "a.OnEnable", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                             "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

// Components without an update of their own: one with only callbacks, one
// with only a late update.
class Quiet : public Recorder {
protected:
    // Goes past Recorder::Update straight to the base, so nothing is journalled and no hook runs.
    void Update() override { Component::Update(); }  // stands for "no Update of its own"
    void LateUpdate() override { Component::LateUpdate(); }
};
// Keeps Recorder's LateUpdate, so unlike Quiet it stays among the walked components after the
// first frame.
class LateOnly : public Recorder {
protected:
    void Update() override { Component::Update(); }
};

TEST_F(GameObjects, ComponentsWithoutUpdatesLeaveTheWalksButKeepTheirLifeAndLookups) {
    // Returns the pointer with its own type, so Quiet and LateOnly can be labelled; Make adds a
    // plain Recorder and would not do here.
    auto make = [](auto* c, const std::string& label) {
        c->label = label;
        return c;
    };
    Quiet* quiet = make(GameObject::Create("quiet")->AddComponent<Quiet>(), "quiet");
    LateOnly* late = make(GameObject::Create("late")->AddComponent<LateOnly>(), "late");
    Make("full");
    // All three count at first. After one frame the number is 2, since the component with neither
    // update has been dropped from the walks once it was started.
    EXPECT_EQ(GameObject::WalkedComponentCount(), 3u);
    Take();
    TickFrames(1);
    EXPECT_EQ(Take(),
              (Calls{"quiet.Start", "late.Start", "full.Start", "full.Update", "late.LateUpdate", "full.LateUpdate"}));
    EXPECT_EQ(GameObject::WalkedComponentCount(), 2u);  // the quiet one is done with
    TickFrames(2);
    EXPECT_EQ(Take(), (Calls{"full.Update", "late.LateUpdate", "full.LateUpdate", "full.Update", "late.LateUpdate",
                             "full.LateUpdate"}));

    // Still found, still switched off and on, started once, destroyed properly.
    EXPECT_EQ(GameObject::FindObjectsOfType<Quiet>(), (std::vector<Quiet*>{quiet}));
    // Leaving the walks must not cost the component its callbacks: the switch yields OnDisable and
    // OnEnable, with no second Start.
    quiet->GetGameObject()->SetActive(false);
    quiet->GetGameObject()->SetActive(true);
    TickFrames(1);
    EXPECT_EQ(Take(),
              (Calls{"quiet.OnDisable", "quiet.OnEnable", "full.Update", "late.LateUpdate", "full.LateUpdate"}));
    // Destroy is deferred, so "full" gets its whole frame first. The callbacks then run in the
    // order of the Destroy calls, and the count falls to 1 for "full" alone.
    GameObject::Destroy(quiet->GetGameObject());
    GameObject::Destroy(late->GetGameObject());
    TickFrames(1);
    EXPECT_EQ(Take(), (Calls{"full.Update", "full.LateUpdate", "quiet.OnDisable", "quiet.OnDestroy", "late.OnDisable",
                             "late.OnDestroy"}));
    EXPECT_EQ(GameObject::WalkedComponentCount(), 1u);
    EXPECT_TRUE(GameObject::FindObjectsOfType<Quiet>().empty());
}

TEST_F(GameObjects, DestroyDuringUpdateStopsUpdatesAtOnceAndRunsCallbacksAtEndOfFrame) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Recorder* c = Make("c", b->GetTransform());
    // The raw pointers b and c must not be used once the objects are destroyed. The tracked ones
    // turn false then, which is what the checks at the end rely on.
    engine::Tracked<Recorder> tb(b), tc(c);
    TickFrames(1);
    Take();
    a->onUpdate = [&](Recorder&) { GameObject::Destroy(b->GetGameObject()); };
    TickFrames(1);
    // b and its child c are not updated after the call; their callbacks run
    // at the end of the frame, children first.
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "c.OnDisable", "c.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(tb);
    EXPECT_FALSE(tc);
    EXPECT_EQ(GameObject::LiveObjectCount(), 1u);
}

TEST_F(GameObjects, DestroyImmediateOfItselfDuringUpdateIsSafe) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    TickFrames(1);
    Take();
    engine::Tracked<Recorder> ta(a);
    a->onUpdate = [](Recorder& self) {
        GameObject::DestroyImmediate(self.GetGameObject());
        self.label = "a (gone)";  // memory stays valid until the frame ends
    };
    // b runs after a in the same walk. The tracked pointer already reads false here, even though
    // a's memory is still there to be written to.
    b->onUpdate = [&](Recorder&) { EXPECT_FALSE(ta); };
    TickFrames(1);
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.OnDisable", "a.OnDestroy", "b.Update", "b.LateUpdate"}));
    TickFrames(1);
    EXPECT_EQ(Take(), (Calls{"b.Update", "b.LateUpdate"}));
}

TEST_F(GameObjects, DestroyWithDelayAndDestroyOfOneComponent) {
    Recorder* a = Make("a");
    auto* extra = a->GetGameObject()->AddComponent<Recorder>();
    extra->label = "extra";
    TickFrames(1);
    // Removes one component and leaves its object alone: after the frame GetComponents finds a
    // single Recorder, the original one.
    GameObject::Destroy(extra);
    GameObject::Destroy(a->GetGameObject(), 0.5f);
    Take();
    TickFrames(1);
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "extra.OnDisable", "extra.OnDestroy"}));
    EXPECT_EQ(a->GetGameObject()->GetComponents<Recorder>().size(), 1u);
    engine::Tracked<Recorder> ta(a);
    // The object outlived the single frame above; moving time on by the full delay of 0.5 brings
    // its destruction.
    Tick(0.5);
    EXPECT_FALSE(ta);
    // The cast picks the GameObject form, as Destroy also takes components, like "extra" above.
    GameObject::Destroy(static_cast<GameObject*>(nullptr));  // harmless
}

// Never finishes by itself, so the counter stops growing only when the engine drops the routine.
// The int behind steps must live as long as the routine does.
engine::Routine Blink(int* steps) {
    while (true) {
        ++*steps;
        co_await engine::NextFrame{};
    }
}

TEST_F(GameObjects, RoutinesStopWhenTheObjectGoesInactiveAndAreRefusedWhileInactive) {
    Recorder* a = Make("a");
    int steps = 0;
    a->StartRoutine(Blink(&steps));
    TickFrames(2);
    // One step when the routine is started and one in each of the two frames make 3.
    EXPECT_EQ(steps, 3);
    a->GetGameObject()->SetActive(false);
    TickFrames(2);
    EXPECT_EQ(steps, 3);
    // A refusal shows twice: the returned value tests false, and an error goes to the log.
    EXPECT_FALSE(a->StartRoutine(Blink(&steps)));
    EXPECT_TRUE(Logs().Contains("was not started", engine::LogLevel::Error));
    a->GetGameObject()->SetActive(true);
    a->StartRoutine(Blink(&steps));
    GameObject::DestroyImmediate(a->GetGameObject());
    // Taken as a snapshot because the exact number does not matter here; the point is that frames
    // after DestroyImmediate add nothing to it.
    const int after = steps;
    TickFrames(2);
    EXPECT_EQ(steps, after);
}

TEST_F(GameObjects, LookupsInChildrenParentsByTagAndByType) {
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", root->GetTransform());
    GameObject* title = GameObject::Create("Title", panel->GetTransform());
    auto* deep = title->AddComponent<Recorder>();
    title->SetTag("Header");
    EXPECT_EQ(root->GetTransform()->Find("Panel/Title"), title->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("Panel/Nothing"), nullptr);
    // An empty path segment is not skipped, so the doubled slash finds nothing.
    EXPECT_EQ(root->GetTransform()->Find("Panel//Title"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), deep);
    // The search upwards begins with the object itself: the result is Title's own Transform, not
    // Panel's.
    EXPECT_EQ(deep->GetComponentInParent<engine::Transform>(), title->GetTransform());
    EXPECT_EQ(GameObject::FindWithTag("Header"), title);
    EXPECT_EQ(GameObject::Find("Title"), title);
    EXPECT_EQ(GameObject::Find("Root/Panel/Title"), title);

    // Title is untouched but now sits below an inactive parent. The searches for components, tags
    // and types pass it over unless told, with true, to include inactive objects.
    panel->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), deep);
    EXPECT_EQ(GameObject::FindWithTag("Header"), nullptr);
    EXPECT_TRUE(GameObject::FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 1u);
    EXPECT_EQ(root->GetTransform()->Find("Panel/Title"), title->GetTransform());  // finds inactive ones
}

TEST_F(GameObjects, ATemplateIsBuiltWholeBeforeAnyAwake) {
    // Ties the "type" text in the JSON below to the class; the name must match it exactly.
    engine::ComponentFactory::Register<Recorder>("Recorder");
    Recorder* outer = nullptr;
    const auto tree = nlohmann::json::parse(R"({
        "name": "Outer",
        "components": [{"type": "Recorder", "label": "outer"}],
        "children": [{"name": "Inner", "components": [{"type": "Recorder", "label": "inner"}]},
                     {"name": "Off", "active": false, "components": [{"type": "Recorder", "label": "off"}]}]
    })");
    GameObject* go = engine::Templates::Build(tree);
    outer = go->GetComponent<Recorder>();
    // The three Deserialize calls come first, "off" included, so an Awake can rely on the whole
    // tree being filled in. Waking then goes parent before child and leaves out the inactive
    // object.
    EXPECT_EQ(Take(), (Calls{"outer.Deserialize", "inner.Deserialize", "off.Deserialize", "outer.Awake",
                             "outer.OnEnable", "inner.Awake", "inner.OnEnable"}));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetTransform()->Find("Inner")->GetComponent<Recorder>()->label, "inner");
    go->GetTransform()->Find("Off")->GetGameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"off.Awake", "off.OnEnable"}));
}

TEST_F(GameObjects, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
    GameObject* a = GameObject::Create("a");
    a->GetTransform()->SetLocalPosition({10, 0, 0});
    a->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    a->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("b");
    // Seen from a, this point lies at (0, 2). Undoing a's rotation of 90 degrees gives (2, 0), and
    // undoing its scale of 2 gives (1, 0).
    b->GetTransform()->SetPosition({10, 2, 0});

    b->GetTransform()->SetParent(a->GetTransform());
    const auto world = b->GetTransform()->GetPosition();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // Rotated 90 degrees and scaled 2: (0, 2) in the world is (1, 0) locally.
    EXPECT_NEAR(b->GetTransform()->GetLocalPosition().x, 1, 1e-4);
    EXPECT_NEAR(b->GetTransform()->GetLocalPosition().y, 0, 1e-4);
    EXPECT_NEAR(b->GetTransform()->GetEulerAngles().z, 0, 1e-3);
    // To keep a world angle of 0 under a parent turned by 90, the local angle must be -90, which
    // is reported as 270.
    EXPECT_NEAR(b->GetTransform()->GetLocalEulerAngles().z, 270, 1e-3);
    EXPECT_NEAR(b->GetTransform()->GetLossyScale().x, 1, 1e-4);

    GameObject* c = GameObject::Create("c");
    c->GetTransform()->SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world position changes: (1, 0) scaled by 2 is (2,
    // 0), rotated by 90 degrees is (0, 2), and moved by a's position is (10, 2).
    c->GetTransform()->SetParent(a->GetTransform(), false);
    EXPECT_NEAR(c->GetTransform()->GetPosition().x, 10, 1e-4);
    EXPECT_NEAR(c->GetTransform()->GetPosition().y, 2, 1e-4);

    // A parent inside the object itself is refused.
    a->GetTransform()->SetParent(c->GetTransform());
    EXPECT_EQ(a->GetTransform()->GetParent(), nullptr);
    EXPECT_TRUE(Logs().Contains("is inside", engine::LogLevel::Error));
}

}  // namespace

namespace {

// Tree changes from inside every lifecycle call, run under the sanitizers:
// none may crash, and the frame goes on for the components that remain.
TEST_F(GameObjects, TreeChangesDuringUpdatesAndCallbacksAreSafe) {
    GameObject* root = GameObject::Create("root");
    Recorder* a = Make("a", root->GetTransform());
    Recorder* b = Make("b", root->GetTransform());
    Recorder* c = Make("c", b->GetTransform());
    // Made last, so its update comes after a's in the walk and can observe what a's hook did.
    Recorder* d = Make("d");
    engine::Tracked<Recorder> tb(b), tc(c), td(d);
    TickFrames(1);
    Take();

    int made = 0;
    a->onUpdate = [&](Recorder& self) {
        // Reparent a sibling under a new object, destroy another at once,
        // make new objects and deactivate this object's parent, all in one update.
        GameObject* holder = GameObject::Create("holder");
        // c is a child of b and has to move out before the next line destroys b; in the reverse
        // order it would go down with its parent and tc would be false.
        if (tc) tc->GetTransform()->SetParent(holder->GetTransform());
        if (tb) GameObject::DestroyImmediate(tb->GetGameObject());
        ++made;
        Make("new" + std::to_string(made));
        // Deactivates root, and with it the component whose update is running. This brings
        // a.OnDisable and keeps the hook from running again, which is why made ends at 1.
        self.GetGameObject()->GetTransform()->GetParent()->GetGameObject()->SetActive(false);
    };
    d->onUpdate = [&](Recorder& self) {
        EXPECT_FALSE(tb);  // destroyed earlier in the same walk
        GameObject::Destroy(self.GetGameObject());
        GameObject::Destroy(self.GetGameObject());  // twice is harmless
    };
    TickFrames(1);
    const auto calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.OnDestroy"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a.OnDisable"), calls.end());
    EXPECT_TRUE(tc);  // it moved out before its old parent went
    EXPECT_FALSE(td);
    EXPECT_EQ(made, 1);

    // OnDestroy that destroys its parent and makes a sibling.
    GameObject* p = GameObject::Create("p");
    Recorder* kid = Make("kid", p->GetTransform());
    kid->onAwake = nullptr;
    // Re-enters destruction from within: destroying p reaches kid, whose Spawner asks for p to be
    // destroyed a second time and then attaches a new object to it. It reads parent after that
    // call, so the object must remain in memory while the callbacks run.
    struct Spawner : Recorder {
        GameObject* parent = nullptr;
        void OnDestroy() override {
            Recorder::OnDestroy();
            GameObject::DestroyImmediate(parent);
            GameObject::Create("born in OnDestroy", parent ? parent->GetTransform() : nullptr);
        }
    };
    auto* s = kid->GetGameObject()->AddComponent<Spawner>();
    s->label = "spawner";
    s->parent = p;
    GameObject::DestroyImmediate(p);
    TickFrames(2);
    EXPECT_EQ(GameObject::Find("p"), nullptr);
    EXPECT_EQ(GameObject::Find("kid"), nullptr);

    // Awake that deactivates its own object, and Start that destroys it.
    GameObject* go = GameObject::Create("shy");
    // Inactive while the component is added, so that both hooks are in place before Awake can run.
    go->SetActive(false);
    auto* shy = go->AddComponent<Recorder>();
    shy->label = "shy";
    // Runs inside the SetActive(true) below and reverses it, so the object is inactive again when
    // that call returns.
    shy->onAwake = [](Recorder& self) { self.GetGameObject()->SetActive(false); };
    shy->onStart = [](Recorder& self) { GameObject::Destroy(self.GetGameObject()); };
    go->SetActive(true);
    EXPECT_FALSE(go->ActiveSelf());
    Take();
    go->SetActive(true);  // awake already: enables
    // The first frame runs Start, which calls Destroy, so the OnDestroy entry can be looked for
    // afterwards.
    TickFrames(2);
    const auto last = Take();
    EXPECT_NE(std::find(last.begin(), last.end(), "shy.OnDestroy"), last.end());
}

}  // namespace
