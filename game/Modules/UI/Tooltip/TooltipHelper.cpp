/*
 * Runs tooltip requests on one shared bubble, which a static state tracks. A request calls
 * CanShowTooltip, GetTooltipObject, the panel's Prepare, CreateAndHandlePositions and ShowTooltip
 * in that order; the first makes the bubble, and the later helper steps do nothing or return null
 * without one. Placement is finished over several frames through the view's delayed actions: the
 * pivot in frame one, the arrows in frame two, the reveal in frame three. The bubble's canvas
 * group hides these moves from the player.
 */
#include "game/Modules/UI/Tooltip/TooltipHelper.h"

#include <algorithm>
#include <string>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Modules/UI/Tooltip/TooltipObject.h"
#include "game/Modules/UI/Tooltip/TooltipView.h"

namespace quorlin {
namespace {
struct State {
    // Tracked, not owned: it reads as null once the bubble is destroyed, and CanShowTooltip then
    // makes another.
    engine::Tracked<TooltipView> _tooltipView;
};
State& S() { return engine::StaticState<State>::Get(); }

// Forces the container's size to be current at once, so code after this call does not work with
// the size of the previous content.
void RebuildLayout(TooltipObject* panel) {
    if (engine::RectTransform* container = panel ? panel->Container() : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
}

engine::RectTransform* BubbleRect() {
    TooltipView* view = S()._tooltipView.Get();
    return view ? view->GetGameObject()->GetRectTransform() : nullptr;
}

}  // namespace

TooltipView* TooltipHelper::View() { return S()._tooltipView.Get(); }

bool TooltipHelper::CanShowTooltip(engine::Transform* caller) {
    State& s = S();
    if (!s._tooltipView) {
        if (!caller) {
            engine::Log::Error("Tooltip: a request without a caller");
            return false;
        }
        engine::GameObject* bubble = engine::Templates::Instantiate("TooltipView", caller);
        s._tooltipView = bubble->GetComponent<TooltipView>();
        if (!s._tooltipView) {
            engine::Log::Error("Tooltip: the template \"TooltipView\" has no TooltipView");
            // Without this, a failed attempt would leave a stray object under the caller. The
            // tracked view stays null, so the next request tries again.
            engine::GameObject::Destroy(bubble);
            return false;
        }
        // Starts with the panels and arrows off whatever the template has, so only the panel that
        // is prepared next appears.
        s._tooltipView->HideScreen();
    }
    TooltipView* view = s._tooltipView.Get();
    // Another caller passes at once. The same caller is refused while CanOpen is false, which
    // lasts from the press that closed the bubble until its release. The refusal forgets the
    // caller, so the next tap on that icon is accepted.
    if (caller != view->LastCallerObject() || view->CanOpen()) return true;
    view->SetLastCallerObject(nullptr);
    return false;
}

TooltipObject* TooltipHelper::GetTooltipObject(TooltipType type) {
    TooltipView* view = View();
    if (!view) return nullptr;
    for (TooltipObject* panel : view->TooltipObjects())
        if (panel->Type == type) return panel;
    engine::Log::Error("Tooltip: the bubble has no panel for tooltip type " + std::to_string(static_cast<int>(type)) +
                       "; nothing is shown");
    return nullptr;
}

int TooltipHelper::ScreenWidthInReferenceUnits(int w, int h) {
    const int refW = static_cast<int>(engine::RectTransform::ReferenceResolution.x);
    const int refH = static_cast<int>(engine::RectTransform::ReferenceResolution.y);
    // Without a usable screen size the reference width is the answer, which also avoids a division
    // by zero below.
    if (w <= 0 || h <= 0) return refW;
    // A root canvas keeps the reference area whole: on a screen narrower than
    // the reference's shape its width is the reference width, on a wider one
    // it grows with the screen.
    if (static_cast<long long>(w) * refH <= static_cast<long long>(h) * refW) return refW;
    // With a reference of 1000 by 2000, a screen of 1500 by 2000 gives 1500 * 2000 / 2000 = 1500,
    // while one of 500 by 2000 has already returned 1000. The products are taken in long long so
    // that large pixel sizes cannot overflow an int.
    return static_cast<int>(static_cast<long long>(w) * refH / h);
}

float TooltipHelper::DynamicPivotX(float x, float width, int referenceWidth) {
    // A container without width would divide by zero; it stays centred.
    if (width <= 0) return 0.5f;
    const float r = static_cast<float>(referenceWidth);
    // Half the width of the allowed band around the screen's centre. For a reference width of 1000
    // this is 950 - 500 = 450, so the bubble may reach from -450 to 450.
    const float safe = TooltipView::ScreenSafeSpaceOffset * r - 0.5f * r;
    const float right = std::max(x + width / 2 - safe, 0.0f);
    const float left = std::min(x - width / 2 + safe, 0.0f);
    // At x 400 and width 300 the right edge would be at 550, 100 too far, so the pivot is 0.5 +
    // 100 / 300 = 0.83 and the right edge lands on 450. A bubble that fits keeps 0.5; one wider
    // than the band overshoots on both sides, and at x 0 the two parts cancel out.
    return 0.5f + (right + left) / width;
}

void TooltipHelper::CreateAndHandlePositions(engine::Vector3 position, engine::Vector3 centre,
                                             engine::Transform* parent, float verticalOffset,
                                             HorizontalViewType horizontal, VerticalViewType vertical,
                                             TooltipType type) {
    TooltipView* view = View();
    engine::RectTransform* bubble = BubbleRect();
    if (!view || !bubble) return;
    TooltipObject* panel = GetTooltipObject(type);
    if (!panel) return;
    RebuildLayout(panel);

    if (parent) bubble->SetParent(parent, true);
    bubble->SetPosition(position);
    const engine::Vector3 b = bubble->GetPosition();
    // The bubble is reused, so the pivot that an earlier request left has to be undone before this
    // one is placed.
    bubble->SetPivot({0.5f, 0.5f});
    // Undoes the sideways shift that the frame-two step of an earlier request gave the arrows.
    for (engine::RectTransform* arrow : {view->Up(), view->Down()})
        if (arrow) arrow->SetAnchoredPosition({0, arrow->GetAnchoredPosition().y});

    // Dynamic is settled into one of the two fixed sides here, so the arrows, the offset and the
    // final pivot below agree. A point at y 800 with the centre at 500 puts the bubble below.
    if (vertical == VerticalViewType::Dynamic)
        vertical = b.y > centre.y ? VerticalViewType::AlwaysOnBottom : VerticalViewType::AlwaysOnTop;
    view->ShowArrows(vertical == VerticalViewType::AlwaysOnBottom, vertical == VerticalViewType::AlwaysOnTop);
    engine::Vector2 anchored = bubble->GetAnchoredPosition();
    anchored.y += vertical == VerticalViewType::AlwaysOnTop ? verticalOffset : -verticalOffset;
    bubble->SetAnchoredPosition(anchored);

    // The delayed actions run frames later, when the bubble or the panel may be gone, so they hold
    // tracked handles and test them instead of using raw pointers.
    engine::Tracked<engine::RectTransform> tracked(bubble);
    engine::Tracked<TooltipObject> trackedPanel(panel);
    if (horizontal == HorizontalViewType::Centered) {
        // Only the bubble moves to the middle; the frame-two step still takes the arrows to the
        // requested point.
        bubble->SetAnchoredPosition({0, bubble->GetAnchoredPosition().y});
    } else if (horizontal == HorizontalViewType::Dynamic) {
        // The container's width is read a frame later, when its layout has had time to settle. The
        // vertical pivot is read then too, so the value set at the end of this method is kept.
        view->DoWithFrameDelay(1, [tracked, trackedPanel] {
            engine::RectTransform* rect = tracked.Get();
            TooltipObject* p = trackedPanel.Get();
            engine::RectTransform* container = p ? p->Container() : nullptr;
            if (!rect || !container) return;
            const engine::Vector2 screen = engine::Screen::Size();
            const int reference = ScreenWidthInReferenceUnits(static_cast<int>(screen.x), static_cast<int>(screen.y));
            const float pivotX = DynamicPivotX(rect->GetAnchoredPosition().x, container->GetSize().x, reference);
            rect->SetPivot({pivotX, rect->GetPivot().y});
        });
    }
    engine::Tracked<TooltipView> trackedView(view);
    // Has to run after the frame-one step: a new pivot shifts the bubble and its arrows with it,
    // and this puts the arrows back on the requested world x.
    view->DoWithFrameDelay(2, [trackedView, position] {
        TooltipView* v = trackedView.Get();
        if (!v) return;
        for (engine::RectTransform* arrow : {v->Up(), v->Down()}) {
            if (!arrow) continue;
            const engine::Vector3 at = arrow->GetPosition();
            arrow->SetPosition({position.x, at.y, at.z});
        }
    });
    // A pivot y of 1 puts the top edge on the anchor so the bubble hangs below it; 0 puts the
    // bottom edge there so it stands above.
    bubble->SetPivot({bubble->GetPivot().x, vertical == VerticalViewType::AlwaysOnBottom ? 1.0f : 0.0f});
    RebuildLayout(panel);
}

void TooltipHelper::ShowTooltip(engine::Transform* caller, std::optional<int> sortingOrder) {
    TooltipView* view = View();
    if (!view) return;
    // CanShowTooltip compares the next request with this caller to recognise a second tap on the
    // same icon.
    view->SetLastCallerObject(caller);
    engine::GameObject* bubble = view->GetGameObject();
    auto* group = bubble->GetComponent<engine::CanvasGroup>();
    if (group) group->SetAlpha(0);
    engine::Tracked<TooltipView> tracked(view);
    // Three frames let the pivot and arrow corrections of frames one and two finish while the
    // bubble is still transparent.
    view->DoWithFrameDelay(3, [tracked] {
        TooltipView* v = tracked.Get();
        if (!v) return;
        v->PlayOpenAnimation();
        if (auto* g = v->GetComponent<engine::CanvasGroup>()) g->SetAlpha(1);
    });
    // Set at once and not with the reveal, so a press during the three waiting frames is already
    // handled as a closing press by the view's Update.
    view->SetVisualsActive(true);
    if (auto* canvas = bubble->GetComponent<engine::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("Screens");
        if (sortingOrder) canvas->SetSortingOrder(*sortingOrder);
    }
}

}  // namespace quorlin
