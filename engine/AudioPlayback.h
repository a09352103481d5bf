#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

// What the audio sources played, in order: the stand-in for a sound device.
// Tests read it; the host may subscribe and make it audible.
struct AudioPlayRecord {
    // Pause and UnPause hold and go on with what the source plays; Change
    // says that its volume or mute changed while it plays. DevicePause and
    // DeviceResume hold and go on with the whole sound output (no source).
    enum class Kind { Play, PlayOneShot, Stop, Pause, UnPause, Change, DevicePause, DeviceResume };
    Kind kind = Kind::Play;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float startTime = 0;    // play position in the clip, seconds
    std::string source;     // name of the object that carries the source
    uint64_t sourceId = 0;  // instance id of the source: one source plays one clip at a time
    bool mute = false;      // the source is muted (its volume then reads 0)
    double time = 0;        // unscaled time of the call
    int64_t frame = 0;
};

namespace AudioPlayback {
void Record(AudioPlayRecord record);
const std::vector<AudioPlayRecord>& Records();
// How many times a clip was started (Play and PlayOneShot).
size_t PlayCount(const std::string& clip);
void Clear();
Sink<const AudioPlayRecord&> OnRecord();

// The whole sound output held, as a phone holds it while the application is
// in the background: Application::SetPaused sets it. Every source keeps its
// clip and play position and goes on from there when the output resumes;
// nothing is stopped or restarted.
void SetDevicePaused(bool paused);
bool DevicePaused();

// Clip lengths, which decide when a sound that does not loop stops playing.
// A clip without a known length plays for kDefaultClipLength seconds.
inline constexpr float kDefaultClipLength = 1.0f;
void SetClipLength(const std::string& clip, float seconds);
float ClipLength(const std::string& clip);
}  // namespace AudioPlayback

}  // namespace engine
