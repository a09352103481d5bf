/*
 * Turns the frame's pointer input into calls on handler components. Ensure subscribes Dispatch to
 * the input update. Dispatch casts one ray over the graphics, settles the hover, then takes each
 * button through press, drag, release and click. What must last between frames, the selection, the
 * hovered object and one Press per button, sits in a single static State. Objects are held there
 * as Tracked, because a handler may destroy the object that a later step would use.
 */
#include "engine/EventSystem.h"

#include <array>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PointerHandlers.h"
#include "engine/SortingLayer.h"
#include "engine/Statics.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// One button's press, from down to release. Dispatch replaces the whole record at both ends, so
// nothing carries over into the next press.
struct Press {
    bool active = false;
    Vector2 pressPosition;
    Tracked<GameObject> pressObject;  // took the pointer down (or would take the click)
    // Found at the down and emptied when a drag begins, which is what stops the release from
    // clicking.
    Tracked<GameObject> clickObject;
    // Fixed at the down, so the drag stays with this object even when the pointer leaves it.
    Tracked<GameObject> dragObject;
    bool dragging = false;
};

struct State {
    float dragThreshold = 10;
    bool dispatch = true;
    Tracked<GameObject> selected;
    Tracked<GameObject> hovered;
    std::array<Press, 3> presses;
    // Dispatch runs only while this handle is held; resetting it would end the subscription.
    Event<>::Handle input;
};

State& S() { return StaticState<State>::Get(); }

// The first active, enabled component with the handler, from the object up
// through its parents.
template <class H>
H* FindHandler(GameObject* start, GameObject** owner = nullptr) {
    for (Transform* t = start ? start->GetTransform() : nullptr; t; t = t->GetParent()) {
        GameObject* go = t->GetGameObject();
        for (size_t i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            // A disabled component does not end the search: the next component, or one on a
            // parent, can still answer.
            if (!c->IsActiveAndEnabled() || c->IsBeingDestroyed()) continue;
            if (auto* h = dynamic_cast<H*>(c)) {
                if (owner) *owner = go;
                return h;
            }
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

// Only the nearest handler gets the call; it does not travel further up. The search is made anew
// for each event, so if the target's own handler was disabled since the press, a parent's may
// answer instead.
template <class H, class F>
void Send(GameObject* target, F&& call) {
    if (!target) return;
    if (H* h = FindHandler<H>(target)) call(*h);
}

void SetSelectedObject(GameObject* object) {
    State& s = S();
    GameObject* old = s.selected.Get();
    if (old == object) return;
    // Stored before the callbacks, so a handler that asks for the selection sees the new one, and
    // one that selects the same object again returns early.
    s.selected = Tracked<GameObject>(object);
    if (old) Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object && s.selected) Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void Dispatch() {
    State& s = S();
    if (!s.dispatch) return;
    // The ray cast walks every canvas: skip it in the many frames in which
    // the pointer neither moved nor changed.
    bool busy = Input::PointerDelta().x != 0 || Input::PointerDelta().y != 0;
    for (int b = 0; b < 3 && !busy; ++b) {
        const auto button = static_cast<PointerButton>(b);
        busy = Input::GetPointerDown(button) || Input::GetPointerUp(button);
    }
    // A button held still counts as no change, so no drag event is sent for it. The hover, too, is
    // only looked at again once the pointer moves or a button changes.
    if (!busy) return;
    const Vector2 position = Input::PointerPosition();
    RaycastResult hit;
    GameObject* under = EventSystem::Raycast(position, hit) ? hit.gameObject : nullptr;
    Tracked<GameObject> underTracked(under);

    PointerEventData base;
    base.position = position;
    base.delta = Input::PointerDelta();
    base.pointerEnter = under;

    // Hover: the primary pointer's enter and exit.
    if (s.hovered.Get() != under) {
        // A hovered object destroyed in the meantime reads as null here and gets no exit call.
        GameObject* old = s.hovered.Get();
        s.hovered = underTracked;
        if (old) Send<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(base); });
        if (under) Send<IPointerEnterHandler>(under, [&](IPointerEnterHandler& h) { h.OnPointerEnter(base); });
    }

    for (int b = 0; b < 3; ++b) {
        const auto button = static_cast<PointerButton>(b);
        Press& press = s.presses[b];
        PointerEventData data = base;
        data.button = button;
        // Buttons 0, 1 and 2 get the ids -1, -2 and -3.
        data.pointerId = -1 - b;
        // Read again for each button, since a hover handler or an earlier button's handler may
        // have destroyed the object. Null then simply finds no handlers.
        under = underTracked.Get();
        data.pointerEnter = under;

        if (Input::GetPointerDown(button)) {
            press = {};
            press.active = true;
            press.pressPosition = position;
            data.pressPosition = position;
            GameObject* downOwner = nullptr;
            GameObject* clickOwner = nullptr;
            GameObject* dragOwner = nullptr;
            IPointerDownHandler* down = FindHandler<IPointerDownHandler>(under, &downOwner);
            FindHandler<IPointerClickHandler>(under, &clickOwner);
            FindHandler<IDragHandler>(under, &dragOwner);
            // An element that only handles clicks still counts as pressed, so pointerPress names
            // it and the release can look for an up handler from there.
            press.pressObject = Tracked<GameObject>(downOwner ? downOwner : clickOwner);
            press.clickObject = Tracked<GameObject>(clickOwner);
            press.dragObject = Tracked<GameObject>(dragOwner);
            // Only button 0 moves the selection. A press where nothing can be selected yields a
            // null owner and so clears it.
            if (b == 0) {
                GameObject* selectOwner = nullptr;
                FindHandler<ISelectHandler>(under, &selectOwner);
                SetSelectedObject(selectOwner);
            }
            data.pointerPress = press.pressObject.Get();
            if (down) down->OnPointerDown(data);
            continue;
        }
        // Without a recorded down, for instance one made while the dispatch was off, holding and
        // releasing do nothing.
        if (!press.active) continue;
        data.pressPosition = press.pressPosition;
        data.pointerPress = press.pressObject.Get();

        if (Input::GetPointer(button)) {
            GameObject* dragTarget = press.dragObject.Get();
            // Measured from where the press began, not from the last frame. With a threshold of
            // 10, a press at (100, 50) starts a drag at (110, 50) but not at (109, 50).
            if (!press.dragging && dragTarget && Vector2::Distance(position, press.pressPosition) >= s.dragThreshold) {
                press.dragging = true;
                data.dragging = true;
                // The press turns into a drag: the pressed element lets go
                // and will not be clicked.
                if (GameObject* pressed = press.pressObject.Get(); pressed && pressed != dragTarget) {
                    // When one object takes both the press and the drag, it is not let go here and
                    // gets its up call at the release.
                    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                    press.pressObject = {};
                }
                press.clickObject = {};
                Send<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            }
            if (press.dragging && (data.delta.x != 0 || data.delta.y != 0)) {
                data.dragging = true;
                Send<IDragHandler>(press.dragObject.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
            }
        }

        if (Input::GetPointerUp(button)) {
            // The stored press is cleared before the handlers run; the rest of the release works
            // from the copy. The order is up, then click or end of drag.
            Press ended = press;
            press = {};
            data.dragging = ended.dragging;
            if (GameObject* pressed = ended.pressObject.Get())
                Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            GameObject* clickNow = nullptr;
            FindHandler<IPointerClickHandler>(underTracked.Get(), &clickNow);
            // The owners of the click handler are compared, not the graphics hit: pressing a
            // button's label and releasing on its icon is still a click when both lead up to the
            // same button.
            if (!ended.dragging && clickNow && clickNow == ended.clickObject.Get())
                Send<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            if (ended.dragging)
                Send<IEndDragHandler>(ended.dragObject.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
}

}  // namespace

void EventSystem::Ensure() {
    State& s = S();
    if (!s.input.Connected()) s.input = Input::Updated().Subscribe([] { Dispatch(); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    Ensure();
    std::vector<RaycastResult> out;
    const std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder();
    // Backwards through the drawing order, so the last drawn comes first. The test runs before the
    // decrement: three graphics give 2, 1, 0, and an empty list gives no step.
    for (size_t i = graphics.size(); i-- > 0;) {
        Graphic* g = graphics[i];
        if (!g->IsRaycastHit(screen)) continue;
        const Canvas* canvas = g->GetCanvas();
        RaycastResult r;
        r.gameObject = g->GetGameObject();
        r.graphic = g;
        r.sortingLayerRank = SortingLayer::Rank(canvas->EffectiveSortingLayerName());
        r.sortingOrder = canvas->EffectiveSortingOrder();
        r.depth = static_cast<int>(i);
        out.push_back(r);
    }
    return out;
}

bool EventSystem::Raycast(Vector2 screen, RaycastResult& result) {
    auto all = RaycastAll(screen);
    if (all.empty()) return false;
    result = all.front();
    return true;
}

bool EventSystem::IsPointerOverGameObject() { return !RaycastAll(Input::PointerPosition()).empty(); }

GameObject* EventSystem::GetCurrentSelected() { return S().selected.Get(); }
void EventSystem::SetSelected(GameObject* object) { SetSelectedObject(object); }

float EventSystem::GetDragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float pixels) {
    // A refused value leaves the old threshold in place. Zero is accepted and lets a drag begin
    // without any distance.
    if (pixels < 0) {
        Log::Error("EventSystem: the drag threshold cannot be negative");
        return;
    }
    S().dragThreshold = pixels;
}

void EventSystem::SetDispatchEnabled(bool enabled) {
    Ensure();
    S().dispatch = enabled;
}

}  // namespace engine
