#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

// What the audio sources played, in order: the stand-in for a sound device.
// Tests read it; the host may subscribe and make it audible.
struct AudioPlayRecord {
    enum class Kind { Play, PlayOneShot, Stop };
    Kind kind = Kind::Play;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float startTime = 0;  // play position in the clip, seconds
    std::string source;   // name of the object that carries the source
    double time = 0;      // unscaled time of the call
    int64_t frame = 0;
};

namespace AudioPlayback {
void Record(AudioPlayRecord record);
const std::vector<AudioPlayRecord>& Records();
// How many times a clip was started (Play and PlayOneShot).
size_t PlayCount(const std::string& clip);
void Clear();
Sink<const AudioPlayRecord&> OnRecord();

// Clip lengths, which decide when a sound that does not loop stops playing.
// A clip without a known length plays for kDefaultClipLength seconds.
inline constexpr float kDefaultClipLength = 1.0f;
void SetClipLength(const std::string& clip, float seconds);
float ClipLength(const std::string& clip);
}  // namespace AudioPlayback

}  // namespace engine
