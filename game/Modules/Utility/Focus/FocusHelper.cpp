#include "game/Modules/Utility/Focus/FocusHelper.h"

#include "engine/Statics.h"

namespace quorlin {
namespace {
// Nothing raises these yet: the engine's pause notification is not wired in this build.
struct State {
    engine::Event<> gained;
    engine::Event<> lost;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

engine::Event<>& FocusHelper::OnFocusGained() { return S().gained; }
engine::Event<>& FocusHelper::OnFocusLost() { return S().lost; }

}  // namespace quorlin
