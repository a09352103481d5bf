/*
 * Reads a list of timed particle effects from the template and, at each enabling, starts one
 * coroutine per effect that waits and replays on its own, independent of the others.
 */
#include "game/League/UI/ConfettiPlayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace quorlin {

void ConfettiPlayer::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    constexpr const char* c = "ConfettiPlayer";
    SFXDelay = F::Float(data, "SFXDelay", SFXDelay, c);
    const auto it = data.find("confettiParticles");
    // Without an array here the present effects stay; SFXDelay has already been read by then.
    if (it == data.end() || !it->is_array()) return;
    confettiParticles.clear();
    for (const auto& item : *it) {
        if (!item.is_object()) continue;
        ConfettiData d;
        d.StartDelay = F::Float(item, "StartDelay", d.StartDelay, c);
        d.Duration = F::Float(item, "Duration", d.Duration, c);
        d.MaximumPlayCount = F::Int(item, "MaximumPlayCount", d.MaximumPlayCount, c);
        d.ParticleSystem.SetPath(F::String(item, "ParticleSystem", "", c));
        confettiParticles.push_back(std::move(d));
    }
}

void ConfettiPlayer::OnEnable() {
    _routines.clear();
    for (size_t i = 0; i < confettiParticles.size(); ++i) _routines.push_back(StartRoutine(Play(i)));
}

void ConfettiPlayer::OnDestroy() { _routines.clear(); }

engine::Routine ConfettiPlayer::Play(size_t index) {
    // This reference is held across the waits, so the list must keep its elements in place while a
    // routine runs.
    const ConfettiData& d = confettiParticles[index];
    co_await engine::WaitForSeconds(d.StartDelay);
    // A count of 0 or less still plays the effect once.
    for (int played = 0; played < std::max(d.MaximumPlayCount, 1); ++played) {
        // Looked up anew each round; a missing effect skips its play but not the wait, so the
        // timing holds.
        if (engine::ParticleSystem* effect = d.ParticleSystem.Get(*this)) {
            effect->Stop(true, true);
            effect->Play();
        }
        co_await engine::WaitForSeconds(d.Duration);
    }
}

}  // namespace quorlin
