/*
 * Moves the component's transform from a start to a target in short straight tweens, so that its
 * trail draws a jagged bolt. Deserialize loads the shape, Start puts the renderers on their
 * sorting layer, and MoveTween builds one sequence: the pieces, a pause, then the callback.
 * OnDestroy kills that sequence through the target it was given.
 */
#include "game/Modules/Feature/HyperCharge/DirectionalLightning.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/TemplateFields.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "DirectionalLightning";
}

void DirectionalLightning::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    using F = engine::TemplateFields;
    pieceCount = F::Int(data, "pieceCount", pieceCount, kContext);
    // With 0 the loop in MoveTween would add no move and the bolt would stay at its start.
    if (pieceCount < 1) {
        engine::Log::Error("DirectionalLightning: pieceCount below 1; one piece is used");
        pieceCount = 1;
    }
    pieceDuration = F::Float(data, "pieceDuration", pieceDuration, kContext);
    xRandomRange = F::Float(data, "xRandomRange", xRandomRange, kContext);
    yRandomRange = F::Float(data, "yRandomRange", yRandomRange, kContext);
    trailRenderer.SetPath(F::String(data, "trailRenderer", "", kContext));
}

void DirectionalLightning::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["pieceCount"] = pieceCount;
    out["pieceDuration"] = pieceDuration;
    out["xRandomRange"] = xRandomRange;
    out["yRandomRange"] = yRandomRange;
    out["trailRenderer"] = trailRenderer.Path();
}

void DirectionalLightning::Start() {
    // The bolt and its sparks draw above the board and the level's interface.
    for (engine::Renderer* renderer : GetGameObject()->GetComponentsInChildren<engine::Renderer>(true))
        renderer->SetSortingLayerName(SortingLayerName);
}

void DirectionalLightning::OnDestroy() { engine::Tweens::Kill(this); }

void DirectionalLightning::MoveTween(engine::Vector3 start, engine::Vector3 target, std::function<void()> onComplete) {
    engine::Transform* transform = GetTransform();
    transform->SetPosition(start);
    // A trail must not draw a streak from where the bolt was before.
    if (engine::TrailRenderer* trail = trailRenderer.Get(*this)) trail->Clear();
    GetGameObject()->SetActive(true);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    for (int i = 1; i <= pieceCount; ++i) {
        // The offset is added to a point on the straight line, not to the last corner, so the
        // offsets do not add up. With 14 pieces, piece 7 ends halfway, give or take the random
        // range; at 0.05 seconds each the arrival comes after 0.7 seconds and the callback after
        // 1.2.
        engine::Vector3 to = start + (target - start) * (static_cast<float>(i) / static_cast<float>(pieceCount));
        if (i < pieceCount) {
            to.x += engine::Random::Range(-xRandomRange, xRandomRange);
            to.y += engine::Random::Range(-yRandomRange, yRandomRange);
        }
        sequence.Append(engine::Tweens::Move(transform, to, pieceDuration).SetEase(engine::Ease::Linear));
    }
    sequence.AppendInterval(EndPause);
    if (onComplete) sequence.AppendCallback(std::move(onComplete));
    // Kill(this) in OnDestroy finds the sequence by this target; no other handle to it is kept.
    sequence.SetTarget(this);
}

}  // namespace quorlin
