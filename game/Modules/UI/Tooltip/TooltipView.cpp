/*
 * Keeps the open or closed state of the bubble and runs its delayed steps. Update closes it on a
 * press and blocks a reopening by the same caller until the release, while TooltipHelper sets the
 * remaining state. HideScreen switches off the panel containers and the arrows' parents instead of
 * the bubble's own object, so Update and the routines can go on running.
 */
#include "game/Modules/UI/Tooltip/TooltipView.h"

#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/Modules/UI/Tooltip/TooltipObject.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "TooltipView";

// The parameters are taken by value because the routine outlives the call that starts it; a
// reference would dangle after the first wait.
engine::Routine AfterFrames(int frames, std::function<void()> action) {
    co_await engine::WaitFrames(frames);
    action();
}

void SetParentActive(engine::RectTransform* arrow, bool active) {
    if (!arrow) return;
    // An arrow without a parent is switched itself.
    engine::Transform* parent = arrow->GetParent();
    (parent ? parent->GetGameObject() : arrow->GetGameObject())->SetActive(active);
}
}  // namespace

std::vector<TooltipObject*> TooltipView::TooltipObjects() const {
    std::vector<TooltipObject*> out;
    for (const auto& ref : tooltipObjects)
        if (TooltipObject* panel = ref.Get(*this)) out.push_back(panel);
    return out;
}

void TooltipView::Update() {
    // A press while nothing is shown leaves _canOpen alone; otherwise the press that begins a
    // first tap would block its own tooltip.
    if (engine::Input::GetPointerDown() && _visualsActive) {
        _canOpen = false;
        HideScreen();
    }
    // Until a release is seen here, CanShowTooltip refuses the caller whose bubble the press
    // closed.
    if (engine::Input::GetPointerUp()) _canOpen = true;
}

void TooltipView::HideScreen() {
    _visualsActive = false;
    ShowArrows(false, false);
    for (TooltipObject* panel : TooltipObjects())
        if (engine::RectTransform* container = panel->Container()) container->GetGameObject()->SetActive(false);
}

void TooltipView::DoWithFrameDelay(int frames, std::function<void()> action) {
    StartRoutine(AfterFrames(frames, std::move(action)));
}

void TooltipView::ShowArrows(bool upShown, bool downShown) {
    SetParentActive(Up(), upShown);
    SetParentActive(Down(), downShown);
}

void TooltipView::PlayOpenAnimation() {
    if (engine::Animation* animation = _animation.Get(*this)) animation->Play();
}

void TooltipView::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    // A repeated load replaces the panel list instead of adding to it.
    tooltipObjects.clear();
    if (const auto it = data.find("tooltipObjects"); it != data.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) tooltipObjects.emplace_back().SetPath(path.get<std::string>());
    up.SetPath(F::String(data, "up", "", kContext));
    down.SetPath(F::String(data, "down", "", kContext));
    _animation.SetPath(F::String(data, "_animation", "", kContext));
}

void TooltipView::Serialize(nlohmann::json& out) const {
    out["tooltipObjects"] = nlohmann::json::array();
    for (const auto& ref : tooltipObjects) out["tooltipObjects"].push_back(ref.Path());
    out["up"] = up.Path();
    out["down"] = down.Path();
    out["_animation"] = _animation.Path();
}

}  // namespace quorlin
