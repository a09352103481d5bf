#pragma once
#include <optional>

#include "engine/Vector3.h"
#include "game/Modules/UI/Tooltip/HorizontalViewType.h"
#include "game/Modules/UI/Tooltip/TooltipType.h"
#include "game/Modules/UI/Tooltip/VerticalViewType.h"

namespace engine {
class Transform;
}

namespace quorlin {

class TooltipObject;
class TooltipView;

// The steps every tooltip request goes through on the one shared bubble: the
// built-in template "TooltipView", made on the first request (as a child of
// that caller) and made again once its scene took it away.
class TooltipHelper {
public:
    // Makes the bubble when needed. False when the same icon whose tooltip a
    // press just closed asks again (that tap only closes it), or when there
    // is no bubble to show.
    static bool CanShowTooltip(engine::Transform* caller);
    // The bubble's first panel of that kind; null, logged, when it has none.
    static TooltipObject* GetTooltipObject(TooltipType type);
    // Points the bubble's arrow at `position` under `parent`: above or below
    // the point, away from it by `verticalOffset`, and sideways as asked.
    static void CreateAndHandlePositions(engine::Vector3 position, engine::Vector3 centre, engine::Transform* parent,
                                         float verticalOffset, HorizontalViewType horizontal, VerticalViewType vertical,
                                         TooltipType type);
    // Shows the bubble for `caller`; it fades in three frames later.
    static void ShowTooltip(engine::Transform* caller, std::optional<int> sortingOrder);

    // The bubble, null before the first request.
    static TooltipView* View();
    // The screen's width in the interface's reference units (the width of a
    // root canvas), with which the bubble is kept inside the screen.
    static int ScreenWidthInReferenceUnits(int screenWidthPixels, int screenHeightPixels);
    // The pivot x that pushes a bubble of `width` at anchored x `x` back
    // inside a screen `referenceWidth` units wide.
    static float DynamicPivotX(float x, float width, int referenceWidth);
};

}  // namespace quorlin
