#include "game/Modules/Analytics/ServerAnalyticsPlatform.h"

#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<ParameterDictionary&> anyEventParameters;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

engine::Sink<ParameterDictionary&> ServerAnalyticsPlatform::AnyEventParameters() { return S().anyEventParameters; }

ParameterDictionary ServerAnalyticsPlatform::GatherAnyEventParameters() {
    ParameterDictionary fields;
    S().anyEventParameters.Invoke(fields);
    return fields;
}

}  // namespace quorlin
