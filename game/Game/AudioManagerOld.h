#pragma once
#include <optional>
#include <string>
#include <string_view>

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
// Nothing plays while the stored "SoundOn" is off; a type without an entry in
// the table plays nothing.
class AudioManagerOld {
public:
    // Plays a gameplay sound at pitch 1 from its start; with a pitch; or at
    // pitch 1 from `startFraction` of the clip's length (0 = start, 1 = end).
    static void PlayAudio(AudioTypeOld type, bool loop);
    static void PlayAudio(AudioTypeOld type, float pitch, bool loop);
    static void PlayAudio(AudioTypeOld type, bool loop, float startFraction);
    // The same, only when no player is playing that sound's clip.
    static void PlayAudioIfNotPlaying(AudioTypeOld type, bool loop);
    static void PlayAudioIfNotPlaying(AudioTypeOld type, float pitch, bool loop);
    static void PlayAudioIfNotPlaying(AudioTypeOld type, bool loop, float startFraction);
    // A player is playing the clip of the first item of that type.
    static bool IsAudioPlaying(AudioTypeOld type);
    // Stops every player whose clip is that sound's clip and logs how many of
    // them were playing it.
    static void StopAudio(AudioTypeOld type);

    // The clip of the first item of a type; empty when the table has none.
    static std::string ClipOf(AudioTypeOld type);
    // The type's name ("SitRight"; the number for a value without a name),
    // and the type of a name (exact spelling).
    static std::string NameOf(AudioTypeOld type);
    static std::optional<AudioTypeOld> ParseAudioTypeOld(std::string_view name);
};

}  // namespace quorlin
