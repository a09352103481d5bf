/*
 * Answers how large an object wants to be along one axis and runs layout over a subtree. The size
 * queries ask an object's enabled layout components in a fixed order and take the first usable
 * answer, with preferred sizes never below the layout element's minimum. The rebuild recurses
 * downward, so a parent's fitter and group have run before those of its children.
 */
#include "engine/LayoutRebuilder.h"

#include <algorithm>

#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace engine {
namespace {
template <class T>
T* Enabled(const GameObject* go) {
    // A disabled component counts as absent; the first enabled one wins when there are several.
    for (T* c : go->GetComponents<T>())
        if (c->IsEnabled()) return c;
    return nullptr;
}

float TextEstimate(const Text& text, int axis) {
    // Without font metrics: an average glyph is about half the font size
    // wide, a line 1.2 font sizes high.
    size_t lines = 1, longest = 0, current = 0;
    for (unsigned char c : text.GetText()) {
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((c >> 6) != 2) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "é" is
            // two bytes but adds one.
            ++current;
        }
    }
    // The last line has no newline to close it, so it is compared here.
    longest = std::max(longest, current);
    const float size = static_cast<float>(text.GetFontSize());
    // "ab\nc" at font size 20 gives 2 * 20 * 0.55 = 22 wide and 2 * 20 * 1.2 = 48 high.
    return axis == 0 ? static_cast<float>(longest) * size * 0.55f : static_cast<float>(lines) * size * 1.2f;
}
}  // namespace

float LayoutRebuilder::PreferredSize(const RectTransform& rect, int axis) {
    const GameObject* go = rect.GetGameObject();
    float minimum = 0;
    if (const auto* e = Enabled<LayoutElement>(go)) {
        const float p = axis == 0 ? e->GetPreferredWidth() : e->GetPreferredHeight();
        // A negative minimum counts as 0. The value also bounds the group, text and current sizes
        // below.
        minimum = std::max(0.0f, axis == 0 ? e->GetMinWidth() : e->GetMinHeight());
        // A negative preferred size means unset and falls through. Preferred 80 with minimum 100
        // gives 100.
        if (p >= 0) return std::max(p, minimum);
    }
    if (const auto* g = Enabled<LayoutGroup>(go)) return std::max(g->PreferredSize(axis), minimum);
    if (const auto* t = Enabled<Text>(go)) return std::max(TextEstimate(*t, axis), minimum);
    const Vector2 size = rect.GetSize();
    return std::max(axis == 0 ? size.x : size.y, minimum);
}

float LayoutRebuilder::MinSize(const RectTransform& rect, int axis) {
    if (const auto* e = Enabled<LayoutElement>(rect.GetGameObject())) {
        const float m = axis == 0 ? e->GetMinWidth() : e->GetMinHeight();
        if (m >= 0) return m;
    }
    return 0;
}

float LayoutRebuilder::FlexibleSize(const RectTransform& rect, int axis) {
    if (const auto* e = Enabled<LayoutElement>(rect.GetGameObject())) {
        const float f = axis == 0 ? e->GetFlexibleWidth() : e->GetFlexibleHeight();
        if (f >= 0) return f;
    }
    return 0;
}

bool LayoutRebuilder::IsDrivenFromAbove(const RectTransform& rect) {
    for (Transform* t = rect.GetParent(); t; t = t->GetParent()) {
        const GameObject* go = t->GetGameObject();
        // An inactive ancestor ends the search, even if an enabled group sits higher up.
        if (!go->ActiveInHierarchy()) return false;
        if (Enabled<LayoutGroup>(go) || Enabled<ContentSizeFitter>(go)) return true;
    }
    return false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->GetGameObject()->ActiveInHierarchy()) return;
    GameObject* go = root->GetGameObject();
    if (auto* fitter = Enabled<ContentSizeFitter>(go)) fitter->Fit();
    if (auto* group = Enabled<LayoutGroup>(go)) group->Arrange();
    // Held by value, so nested layout that changes the child list cannot disturb this loop.
    const std::vector<Transform*> kids = root->Children();
    for (Transform* k : kids)
        if (auto* r = k->GetGameObject()->GetRectTransform(); r && k->GetGameObject()->ActiveSelf())
            ForceRebuildLayoutImmediate(r);
}

}  // namespace engine
