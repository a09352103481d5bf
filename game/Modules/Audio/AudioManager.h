#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "game/Game/GameType.h"
#include "game/Modules/Audio/AudioType.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace quorlin {

// The sound service of the menu, the rewards and the features. Sounds are
// described by the items of the built-in "Audio" resource:
//   {"items": [{"AudioType": 4, "AudioClip": "coin_collect", "PlayType": 0, "AudioLifetime": 2,
//               "AutoPlayEnabled": true, "GameType": 0, "ActiveInAllGameTypes": false, "Volume": 1}, ...]}
// Playing sources are pooled per kind and lifetime, so menu sounds die with
// the menu scene while the run-long music goes on.
class AudioManager {
public:
    enum class AudioPlayType { Audio = 0, Music = 1 };
    enum class AudioLifetime { Saga = 0, Gameplay = 1, Session = 2 };

    struct AudioItem {
        AudioType audioType = AudioType::None;
        std::string AudioClip;
        AudioPlayType PlayType = AudioPlayType::Audio;
        AudioLifetime Lifetime = AudioLifetime::Session;
        bool AutoPlayEnabled = true;
        GameType gameType = GameType::Normal;
        bool ActiveInAllGameTypes = false;
        float Volume = 1;
        bool IsMusic() const { return PlayType == AudioPlayType::Music; }
    };

    struct PersistedTypes {
        static inline const PersistedItem<bool> SoundOn{"SoundOn", true};
        static inline const PersistedItem<bool> MusicOn{"MusicOn", true};
    };

    // Start-up hook before the first scene: loads the items and follows scene
    // loads and level ends.
    static void Init();

    static bool IsAudioOn();
    static void SetIsAudioOn(bool on);
    static bool IsMusicOn();
    static void SetIsMusicOn(bool on);

    static void PlayAudio(AudioType type, bool loop = false);
    static void PlayAudio(AudioType type, float pitch, bool loop);
    // Stops the first source (players in pool order) playing that type's clip.
    static void StopAudio(AudioType type);
    static void PlayMusic(AudioType type);
    static void PlayMusic(const AudioItem& item, std::optional<AudioLifetime> lifetime = std::nullopt);
    static void StopMusic(AudioType type) { StopAudio(type); }
    static void StopAllAudio(AudioPlayType playType, AudioLifetime lifetime = AudioLifetime::Session,
                             bool fade = false);
    static void StopAllMusic(bool fade = false);
    static void PlaySessionMusic();
    static void PlaySagaMusics();
    static void PlayGameMusics();
    static void PlayAllMusics();

    static engine::Sink<> OnSoundOn();
    static engine::Sink<> OnSoundOff();
    static engine::Sink<bool> OnMusicEnableChange();

    // The sound of that name ("CoinCollect"), as animation events name them.
    static std::optional<AudioType> ParseAudioType(std::string_view name);
    static const std::vector<AudioItem>& Items();
    // The sources of one pool, in creation order (none when it does not exist).
    static std::vector<engine::AudioSource*> Sources(AudioPlayType playType, AudioLifetime lifetime);
};

// Plays a sound named by an animation event through the sound service.
class SFXAnimHelper {
public:
    static void PlayAudio(AudioType type) { AudioManager::PlayAudio(type, false); }
};

}  // namespace quorlin
