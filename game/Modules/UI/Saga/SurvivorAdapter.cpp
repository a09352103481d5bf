/*
 * Keeps one shared click event behind static calls, so that the Play button and a listener need
 * not know each other.
 */
#include "game/Modules/UI/Saga/SurvivorAdapter.h"

#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<> onPlayButtonClick;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

engine::Sink<> SurvivorAdapter::OnPlayButtonClick() { return S().onPlayButtonClick; }
void SurvivorAdapter::NotifyPlayButtonClick() { S().onPlayButtonClick.Invoke(); }

}  // namespace quorlin
