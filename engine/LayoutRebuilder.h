#pragma once

namespace engine {

class RectTransform;

// Runs the layout of an interface subtree at once: each object's size fitter,
// then its layout group, from the given rectangle down.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // The size an object asks of its layout along an axis (0 horizontal, 1
    // vertical): its layout element's preferred size when set, else its
    // layout group's, else a text's estimate from its font size (there are
    // no font metrics here), else its current size.
    static float PreferredSize(const RectTransform& rect, int axis);
    static float MinSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);
    // Whether an object's layout is run by a layout object above it.
    static bool IsDrivenFromAbove(const RectTransform& rect);
};

}  // namespace engine
