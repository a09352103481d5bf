#pragma once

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

// The gameplay sound player. Until the game scene holds one (its sound table
// and pool of players come with the scene's presentation), no gameplay sound
// plays, as with an empty sound table.
class AudioManagerOld {
public:
    static void PlayAudio(AudioTypeOld type, bool loop);
};

}  // namespace quorlin
