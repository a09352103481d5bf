#include "game/Modules/UI/BoosterPanel/BoosterController.h"

#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<BoosterType, BoosterController::StateChange> onBoosterStateChanged;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

engine::Sink<BoosterType, BoosterController::StateChange> BoosterController::OnBoosterStateChanged() {
    return S().onBoosterStateChanged;
}

void BoosterController::TriggerOnBoosterStateChanged(BoosterType type, BoosterButtonState oldState,
                                                     BoosterButtonState newState) {
    S().onBoosterStateChanged.Invoke(type, {oldState, newState});
}

}  // namespace quorlin
