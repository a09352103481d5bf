#pragma once
#include "game/Modules/Feature/NuboFeature/BaseNuboFeatureFlowItem.h"

namespace quorlin {

// The wheel's step in the menu flow: evaluates the feature, refreshes its
// button and, from the open level until it was closed once, shows the
// wheel's introduction.
class FortuneWheelFlowItem : public BaseNuboFeatureFlowItem {
public:
    NuboFeature GetFeatureType() const override { return NuboFeature::FortuneWheel; }
    void Process(Completion onComplete) override;
};

}  // namespace quorlin
