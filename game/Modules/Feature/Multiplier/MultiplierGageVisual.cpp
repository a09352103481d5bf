/*
 * Draws a multiplier value on the dial, as text and as the needle's z angle. UpdateVisuals changes
 * the text at once, then sets the needle directly or tweens it, while NeedleAngle and ShownText
 * read the current state back from the child parts. A missing part is skipped.
 */
#include "game/Modules/Feature/Multiplier/MultiplierGageVisual.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {
namespace {
constexpr const char* kText = "Text";
constexpr const char* kNeedle = "Needle";
constexpr const char* kDisabled = "Disabled";
}  // namespace

// Each unit turns the needle 7.5 degrees: 1 gives 82.5 and 6 gives 45.
float MultiplierGageVisual::GetGateTargetRotation(float value) { return 90.0f - value * 180.0f / kFullScale; }

std::string MultiplierGageVisual::GetText(float value) { return "x" + FormatOptionalDigits(value, 1); }

void MultiplierGageVisual::UpdateVisuals(float value, bool animate) {
    if (auto* text = ChildComponent<engine::Text>(*this, kText)) text->SetText(GetText(value));
    engine::Transform* needle = GetTransform()->Find(kNeedle);
    if (!needle) return;
    const float angle = GetGateTargetRotation(value);
    // An earlier tween would go on turning the needle against the new angle. It is found by the
    // needle, which SetTarget below names as its target.
    engine::Tweens::Kill(needle);
    if (!animate) {
        // x and y are kept; z alone carries the value.
        engine::Vector3 euler = needle->GetLocalEulerAngles();
        euler.z = angle;
        needle->SetLocalEulerAngles(euler);
        return;
    }
    engine::Tweens::LocalRotate(needle, {0, 0, angle}, kNeedleTweenSeconds)
        .SetEase(engine::Ease::OutElastic)
        .SetTarget(needle);
}

void MultiplierGageVisual::SetGageVisual(bool enabled) {
    if (engine::Transform* disabled = GetTransform()->Find(kDisabled)) disabled->GetGameObject()->SetActive(!enabled);
}

float MultiplierGageVisual::NeedleAngle() const {
    engine::Transform* needle = GetTransform()->Find(kNeedle);
    // A missing needle reads as 0, the same as a needle showing 12.
    return needle ? needle->GetLocalEulerAngles().z : 0.0f;
}

std::string MultiplierGageVisual::ShownText() const {
    auto* text = ChildComponent<engine::Text>(*this, kText);
    return text ? text->GetText() : std::string();
}

}  // namespace quorlin
