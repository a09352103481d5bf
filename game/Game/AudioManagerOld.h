#pragma once
#include <string>

namespace quorlin {

// The gameplay sounds.
enum class AudioTypeOld {
    None = 1,
    Select = 5,
    Walking = 6,
    LevelSuccess = 7,
    LevelFailed = 8,
    NoSolution = 10,
    SitRight = 15,
    SwapBooster = 50,
    TeleportBooster = 55,
};

// The gameplay sound player: the sound table "GameplayAudio" (type, clip,
// volume) played on a pool of players kept for the whole run, grown on demand.
// Nothing plays while the stored "SoundOn" is off.
class AudioManagerOld {
public:
    static void PlayAudio(AudioTypeOld type, bool loop);
    // The clip of the first item of a type; empty when the table has none.
    static std::string ClipOf(AudioTypeOld type);
};

}  // namespace quorlin
