/*
 * Keeps the master volume and pause in state shared by all listeners, so both can be set and read
 * while no listener exists.
 */
#include "engine/AudioListener.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct State {
    float volume = 1;
    bool pause = false;
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

float AudioListener::GetVolume() { return S().volume; }
// Out-of-range values are clamped: 1.5 is stored as 1.
void AudioListener::SetVolume(float volume) { S().volume = std::clamp(volume, 0.0f, 1.0f); }
bool AudioListener::GetPause() { return S().pause; }
void AudioListener::SetPause(bool pause) { S().pause = pause; }
AudioListener* AudioListener::Current() { return GameObject::FindObjectOfType<AudioListener>(); }

}  // namespace engine
