/*
 * Makes the toast and its canvas on first need, keeps both in shared tracked references and passes
 * each text to the same toast. While the toast lives, later calls skip the whole construction.
 */
#include "game/Modules/UI/OverlayWarningHelper.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "game/Modules/UI/OverlayWarning.h"

namespace quorlin {
namespace {
struct State {
    engine::Tracked<engine::Canvas> _canvas;
    engine::Tracked<OverlayWarning> _overlayWarningText;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void OverlayWarningHelper::ShowTextWarning(const std::string& text) {
    State& s = S();
    if (!s._overlayWarningText) {
        // Looked up apart from the toast, so a canvas that still exists is reused when only the
        // toast is gone.
        engine::Canvas* canvas = s._canvas.Get();
        if (!canvas) {
            engine::GameObject* object = engine::Templates::Instantiate("OverlayWarningCanvas");
            canvas = object->GetComponent<engine::Canvas>();
            if (!canvas) canvas = object->AddComponent<engine::Canvas>();
            // Set on the canvas whether it came with the template or was added just now.
            canvas->SetSortingOrder(CanvasSortingOrder);
            s._canvas = canvas;
        }
        engine::GameObject* toast = engine::Templates::Instantiate("OverlayWarningText", canvas->GetTransform());
        auto* warning = toast->GetComponent<OverlayWarning>();
        if (!warning) {
            engine::Log::Error("The template OverlayWarningText has no OverlayWarning");
            // After the error a bare component is added, so the call below has a target.
            warning = toast->AddComponent<OverlayWarning>();
        }
        s._overlayWarningText = warning;
    }
    s._overlayWarningText.Get()->ShowTextWarning(text);
}

OverlayWarning* OverlayWarningHelper::GetOverlayWarning() { return S()._overlayWarningText.Get(); }

}  // namespace quorlin
