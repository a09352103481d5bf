/*
 * Simulates the motor with one State object that every static method reaches through S(). Play
 * either ignores the call or appends to the record and then notifies listeners.
 */
#include "sdk/Vibration/Vibration.h"

#include "engine/Statics.h"

namespace sdk {
namespace {
struct State {
    bool supported = true;
    std::vector<Vibration::Pattern> played;
    engine::Event<Vibration::Pattern> onPlayed;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

bool Vibration::IsSupported() { return S().supported; }

void Vibration::Play(Pattern pattern) {
    if (!S().supported || pattern == Pattern::None) return;
    // Recorded before the event fires, so a listener that reads Played() already finds this
    // pattern last.
    S().played.push_back(pattern);
    S().onPlayed.Invoke(pattern);
}

void Vibration::SetSupported(bool supported) { S().supported = supported; }
// A reference to the live record: a later Play or Clear changes what the caller sees.
const std::vector<Vibration::Pattern>& Vibration::Played() { return S().played; }
void Vibration::Clear() { S().played.clear(); }
engine::Sink<Vibration::Pattern> Vibration::OnPlayed() { return S().onPlayed; }

const char* Vibration::PatternName(Pattern pattern) {
    switch (pattern) {
        case Pattern::Selection: return "Selection";
        case Pattern::Success: return "Success";
        case Pattern::Warning: return "Warning";
        case Pattern::Failure: return "Failure";
        case Pattern::LightImpact: return "LightImpact";
        case Pattern::MediumImpact: return "MediumImpact";
        case Pattern::HeavyImpact: return "HeavyImpact";
        case Pattern::RigidImpact: return "RigidImpact";
        case Pattern::SoftImpact: return "SoftImpact";
        case Pattern::None: return "None";
    }
    // Reached only by a value outside the enum, such as a cast from 10.
    return "?";
}

}  // namespace sdk
