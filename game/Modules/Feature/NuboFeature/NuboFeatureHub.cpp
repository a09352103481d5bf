#include "game/Modules/Feature/NuboFeature/NuboFeatureHub.h"

#include <memory>

#include "engine/Statics.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"

namespace quorlin {
namespace {
struct State {
    std::unique_ptr<MultiplierManager> multiplierManager;
};
}  // namespace

MultiplierManager& NuboFeatureHub::GetMultiplierManager() {
    State& s = engine::StaticState<State>::Get();
    if (!s.multiplierManager) {
        s.multiplierManager.reset(new MultiplierManager());
        s.multiplierManager->Construct();
    }
    return *s.multiplierManager;
}

std::vector<BaseNuboFeature*> NuboFeatureHub::Features() { return {&GetMultiplierManager()}; }

}  // namespace quorlin
