/*
 * Looks up the feature, evaluates its state and then refreshes its saga button; the order matters
 * because the button reads the stored state and would otherwise show the previous one.
 */
#include "game/Modules/Feature/NuboFeature/BaseNuboFeatureFlowItem.h"

#include "game/Modules/Feature/NuboFeature/BaseNuboFeature.h"
#include "game/Modules/Feature/NuboFeature/BaseNuboFeatureSagaButton.h"
#include "game/Modules/Feature/NuboFeature/NuboFeatureHubHelper.h"

namespace quorlin {

void BaseNuboFeatureFlowItem::Process(Completion) {
    _feature = NuboFeatureHubHelper::GetFeatureManager(GetFeatureType());
    if (!_feature) return;
    _feature->ProcessFeatureState();
    if (BaseNuboFeatureSagaButton* button = NuboFeatureHubHelper::GetSagaButton(GetFeatureType()))
        button->UpdateButtonVisuals();
}

bool BaseNuboFeatureFlowItem::ShouldShowIntroScreen() const {
    // False until Process has run and found the feature.
    return _feature && _feature->ShouldShowIntroScreenInFlow();
}

}  // namespace quorlin
