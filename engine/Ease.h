#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The easing functions of the tweening facility. Each maps the linear progress
// of a tween (0 at its start, 1 at its end) to the progress of its value; the
// Back and Elastic families overshoot on purpose.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Eases {
float Evaluate(Ease ease, float t);
std::string_view Name(Ease ease);
// Accepts the plain names ("OutQuad") and the prefixed form of older assets
// ("easeOutQuad"), in any letter case.
std::optional<Ease> FromName(std::string_view name);
// The same, logging an error and answering `fallback` for an unknown name.
Ease FromNameOr(std::string_view name, Ease fallback);
}  // namespace Eases

}  // namespace engine
