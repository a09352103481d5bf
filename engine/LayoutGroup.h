#pragma once
#include "engine/Component.h"
#include "engine/Text.h"

namespace engine {

class RectTransform;

// The base of the layout groups: they place (and, when they control them,
// size) their active children that do not ignore layout, inside the padding,
// in sibling order. Layout runs in the LateUpdate phase from the outermost
// layout object down, and at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding p) { _padding = p; }
    TextAnchor GetChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor a) { _alignment = a; }

    // Places the children. Called by the rebuilder.
    virtual void Arrange() = 0;
    // The size this group asks for along an axis (0 horizontal, 1 vertical).
    virtual float PreferredSize(int axis) const = 0;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

    // The children that take part, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child at (x, y) from the group's top-left corner with a size.
    static void Place(RectTransform* child, float x, float y, float width, float height);
    // The alignment's place along an axis: 0 start, 0.5 middle, 1 end.
    float AlignmentFraction(int axis) const;

private:
    Padding _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
