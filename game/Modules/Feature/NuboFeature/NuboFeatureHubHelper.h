#pragma once
#include "game/Modules/Feature/NuboFeature/NuboFeature.h"

namespace quorlin {

class BaseNuboFeature;
class BaseNuboFeatureSagaButton;

// Finds the framework's features and the saga buttons the menu registered
// for them. The maps reference the objects and own neither.
class NuboFeatureHubHelper {
public:
    // Fills the feature map from the hub on first use; null for a feature
    // that is not in the game.
    static BaseNuboFeature* GetFeatureManager(NuboFeature featureType);
    // One button per feature at a time; a second one is refused with an error.
    static void RegisterSagaButton(BaseNuboFeatureSagaButton* sagaButton, NuboFeature feature);
    // Removes the entry of `feature` (the button is not compared).
    static void UnregisterSagaButton(BaseNuboFeatureSagaButton* sagaButton, NuboFeature feature);
    // Null when the scene holds no button of the feature.
    static BaseNuboFeatureSagaButton* GetSagaButton(NuboFeature feature);
};

}  // namespace quorlin
