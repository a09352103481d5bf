#pragma once
#include <vector>

namespace quorlin {

class BaseNuboFeature;
class MultiplierManager;

// Holds the single object of every framework feature, created together at
// the first touch and kept for the rest of the run. Adding a feature means a
// getter here, a value of NuboFeature and its four configuration keys. The
// fortune wheel takes its place before the x2 multiplier when it joins.
class NuboFeatureHub {
public:
    static MultiplierManager& GetMultiplierManager();
    // Every feature, in the order they are declared here.
    static std::vector<BaseNuboFeature*> Features();
};

}  // namespace quorlin
