/*
 * Keeps two lookup tables keyed by feature: managers, filled once from the hub, and saga buttons,
 * which come and go with their components. The flow step uses both to get from a feature value to
 * the state it evaluates and the button it refreshes.
 */
#include "game/Modules/Feature/NuboFeature/NuboFeatureHubHelper.h"

#include <fmt/format.h>

#include <map>
#include <optional>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Feature/NuboFeature/BaseNuboFeature.h"
#include "game/Modules/Feature/NuboFeature/NuboFeatureHub.h"

namespace quorlin {
namespace {
struct State {
    // Empty until the first lookup, which tells a table not yet filled from one that lacks a
    // feature.
    std::optional<std::map<NuboFeature, BaseNuboFeature*>> features;
    std::map<NuboFeature, BaseNuboFeatureSagaButton*> sagaButtons;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

BaseNuboFeature* NuboFeatureHubHelper::GetFeatureManager(NuboFeature featureType) {
    auto& features = S().features;
    if (!features) {
        features.emplace();
        // Asking the hub for its features also creates them, so the first lookup can be what
        // starts them.
        for (BaseNuboFeature* feature : NuboFeatureHub::Features()) (*features)[feature->GetFeatureType()] = feature;
    }
    const auto it = features->find(featureType);
    return it == features->end() ? nullptr : it->second;
}

void NuboFeatureHubHelper::RegisterSagaButton(BaseNuboFeatureSagaButton* sagaButton, NuboFeature feature) {
    auto& buttons = S().sagaButtons;
    // The first button keeps its place; replacing it would leave the flow step refreshing a
    // different one.
    if (buttons.contains(feature)) {
        engine::Log::Error(
            fmt::format("NuboFeatureHubHelper: a saga button of {} is already registered; the menu "
                        "holds one button per feature",
                        NuboFeatureName(feature)));
        return;
    }
    buttons[feature] = sagaButton;
}

void NuboFeatureHubHelper::UnregisterSagaButton(BaseNuboFeatureSagaButton*, NuboFeature feature) {
    // Erasing a feature that has no entry does nothing.
    S().sagaButtons.erase(feature);
}

BaseNuboFeatureSagaButton* NuboFeatureHubHelper::GetSagaButton(NuboFeature feature) {
    const auto& buttons = S().sagaButtons;
    const auto it = buttons.find(feature);
    return it == buttons.end() ? nullptr : it->second;
}

}  // namespace quorlin
