#pragma once
#include <vector>

namespace quorlin {

class BaseNuboFeature;
class FortuneWheelManager;
class MultiplierManager;

// Holds the single object of every framework feature, created together at
// the first touch and kept for the rest of the run, the wheel first. Adding a
// feature means a getter here, a value of NuboFeature and its four
// configuration keys.
class NuboFeatureHub {
public:
    static FortuneWheelManager& GetFortuneWheelManager();
    static MultiplierManager& GetMultiplierManager();
    // Every feature, in the order they are declared here.
    static std::vector<BaseNuboFeature*> Features();
};

}  // namespace quorlin
