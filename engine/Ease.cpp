/*
 * Computes easing curves and converts between their names and enum values. Evaluate splits the
 * enum value into a curve family and one of three variants, and Family derives all the variants
 * from the In curve alone. Both this arithmetic and the name table depend on the declaration order
 * of Ease.
 */
#include "engine/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the Back family (about 10 %).
constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1. Since d * d equals n, the first reaches 1 at t = 1 / d;
// the later ones dip to 0.75, 0.9375 and 0.984375 before the last ends at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, Out and InOut of one family from its In curve.
template <class F>
float Family(int kind, float t, F in) {
    // Out is the In curve turned around, and InOut joins a half-size copy of each. For the square
    // curve at t = 0.25, In gives 0.0625, Out 0.4375 and InOut 0.125.
    switch (kind) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

// Indexed by the Ease value, so a new ease must take the same place in both lists.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative char values other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

float Eases::Evaluate(Ease ease, float t) {
    // Pins both ends, so a tween starts and finishes exactly on its values whatever the curve.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // Linear has no variants, so it is taken out before dividing by three. OutCubic is 8, which
    // gives index 7, family 2 and kind 1.
    const int index = static_cast<int>(ease) - 1;
    const int family = index / 3;
    const int kind = index % 3;
    switch (family) {
        case 0: return Family(kind, t, [](float x) { return 1 - std::cos(x * kPi / 2); });
        case 1: return Family(kind, t, [](float x) { return x * x; });
        case 2: return Family(kind, t, [](float x) { return x * x * x; });
        case 3: return Family(kind, t, [](float x) { return x * x * x * x; });
        case 4: return Family(kind, t, [](float x) { return x * x * x * x * x; });
        // The power alone would give about 0.001 at zero instead of 0.
        case 5: return Family(kind, t, [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); });
        case 6: return Family(kind, t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        // Goes below zero early on: at x = 0.5 it is about -0.088.
        case 7: return Family(kind, t, [](float x) { return x * x * ((kBack + 1) * x - kBack); });
        case 8:
            return Family(kind, t, [](float x) {
                if (x <= 0 || x >= 1) return x;
                return -std::pow(2.0f, 10 * x - 10) * std::sin((10 * x - 10.75f) * (2 * kPi / 3));
            });
        default: return Family(kind, t, [](float x) { return 1 - OutBounce(1 - x); });
    }
}

std::string_view Eases::Name(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

std::optional<Ease> Eases::FromName(std::string_view name) {
    std::string key = Lower(name);
    // "easeOutQuad" becomes "outquad" and matches OutQuad. A bare "ease" is left as it is and
    // matches nothing.
    if (key.starts_with("ease") && key.size() > 4) key.erase(0, 4);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (Lower(kNames[i]) == key) return static_cast<Ease>(i);
    return std::nullopt;
}

Ease Eases::FromNameOr(std::string_view name, Ease fallback) {
    if (auto e = FromName(name)) return *e;
    Log::Error("Unknown ease \"" + std::string(name) + "\", using " + std::string(Name(fallback)));
    return fallback;
}

}  // namespace engine
