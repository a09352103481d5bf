/*
 * Creates the feature managers on demand and hands out references to them. Both getters go through
 * GetFortuneWheelManager, which builds and constructs the whole set at once, so asking for one
 * feature also starts the other listening to level events.
 */
#include "game/Modules/Feature/NuboFeature/NuboFeatureHub.h"

#include <memory>

#include "engine/Statics.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"

namespace quorlin {
namespace {
struct State {
    std::unique_ptr<FortuneWheelManager> fortuneWheelManager;
    std::unique_ptr<MultiplierManager> multiplierManager;
};

}  // namespace

// Both are made at the first touch of either, the wheel first.
FortuneWheelManager& NuboFeatureHub::GetFortuneWheelManager() {
    State& s = engine::StaticState<State>::Get();
    // One test covers both managers because they are created in the same block; a new feature must
    // be created here too.
    if (!s.fortuneWheelManager) {
        s.fortuneWheelManager.reset(new FortuneWheelManager());
        s.fortuneWheelManager->Construct();
        s.multiplierManager.reset(new MultiplierManager());
        s.multiplierManager->Construct();
    }
    return *s.fortuneWheelManager;
}

MultiplierManager& NuboFeatureHub::GetMultiplierManager() {
    // Called for its side effect: without it the pointer below could still be null on first use.
    GetFortuneWheelManager();
    return *engine::StaticState<State>::Get().multiplierManager;
}

std::vector<BaseNuboFeature*> NuboFeatureHub::Features() {
    return {&GetFortuneWheelManager(), &GetMultiplierManager()};
}

}  // namespace quorlin
