#pragma once
#include <string_view>

namespace quorlin {

// The features switched by the framework's enable flag, open level and time
// window. A value's name is the feature's name: it forms the names of its
// four configuration keys and of its stored tutorial flag.
enum class NuboFeature : int { FortuneWheel = 0, X2Multiplier = 1 };

enum class NuboFeatureState : int { Disabled = 0, Enabled = 1, ForceEnded = 2 };

std::string_view NuboFeatureName(NuboFeature feature);

}  // namespace quorlin
