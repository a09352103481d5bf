#pragma once
#include <cstdint>

namespace engine {

// Two counts that say whether anything changed since a reader last looked,
// so that work which only repeats what is already known can be skipped.
//
// Visible: bumped by every change a picture of the engine's state can show:
// transforms, graphics (colour, sprite, fill, text), renderers and their
// materials, canvases and canvas groups, cameras, the screen's size, and
// everything Hierarchy counts. An idle frame leaves it where it was, so the
// host draws nothing then.
//
// Hierarchy: bumped when objects or components come or go, are activated,
// deactivated, enabled or disabled, change parent, or an object's tag
// changes: what look-ups by type or tag (the main camera) depend on.
//
// Setters bump only when the value really changes: components that store the
// same value every frame (a canvas fitting itself to the screen) must not
// make idle frames look busy. Main thread only, like everything they count.
// The counts only grow, also across a restart of the statics, so a reader
// may compare with any value it saw before.
class ChangeCounter {
public:
    static uint64_t Visible() { return _visible; }
    static uint64_t Hierarchy() { return _hierarchy; }

    static void VisibleChanged() { ++_visible; }
    static void HierarchyChanged() {
        ++_hierarchy;
        ++_visible;
    }

    // Stores a drawn value and counts a visible change when it differs.
    template <class T, class V>
    static void Assign(T& field, const V& value) {
        if (field == value) return;
        field = value;
        ++_visible;
    }

private:
    inline static uint64_t _visible = 0;
    inline static uint64_t _hierarchy = 0;
};

}  // namespace engine
