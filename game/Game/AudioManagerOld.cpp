#include "game/Game/AudioManagerOld.h"

namespace quorlin {

void AudioManagerOld::PlayAudio(AudioTypeOld, bool) {}

}  // namespace quorlin
