#pragma once
#include "engine/Component.h"

namespace engine {

// The ears of the scene (on the main camera). The master volume and pause
// apply to all sound; AudioPlayback records what the sources played whatever
// they are, and the host applies them when it makes sound audible.
class AudioListener : public Component {
public:
    static float GetVolume();
    static void SetVolume(float volume);  // 0..1
    static bool GetPause();
    static void SetPause(bool pause);
    // The listener of the loaded scenes, or null.
    static AudioListener* Current();

    std::string Describe() const override { return "listener"; }
};

}  // namespace engine
