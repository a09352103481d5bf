#pragma once
#include "engine/ScrollRect.h"

namespace quorlin {

// A scroll view that never scrolls by dragging: a drag over it stays a click
// on what lies under the pointer.
class PreventClickDrag : public engine::ScrollRect {
public:
    void OnBeginDrag(const engine::PointerEventData&) override {}
    void OnDrag(const engine::PointerEventData&) override {}
    void OnEndDrag(const engine::PointerEventData&) override {}
};

}  // namespace quorlin
