#include "game/Modules/Analytics/ServerAnalyticsPlatform.h"

#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<ParameterDictionary&> anyEventParameters;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

engine::Event<ParameterDictionary&>& ServerAnalyticsPlatform::AnyEventParameters() { return S().anyEventParameters; }

}  // namespace quorlin
