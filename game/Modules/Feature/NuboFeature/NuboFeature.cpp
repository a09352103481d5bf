/*
 * Turns a feature value into text through a switch; a value without a case falls through to
 * "Unknown".
 */
#include "game/Modules/Feature/NuboFeature/NuboFeature.h"

namespace quorlin {

std::string_view NuboFeatureName(NuboFeature feature) {
    switch (feature) {
        case NuboFeature::FortuneWheel: return "FortuneWheel";
        case NuboFeature::X2Multiplier: return "X2Multiplier";
    }
    return "Unknown";
}

}  // namespace quorlin
