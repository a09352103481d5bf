/*
 * Plays sounds and music from items loaded at start-up, on pooled audio sources. A request looks
 * up the first item of its type, takes the pool for its kind and the current scene, and starts an
 * idle source there. Scene loads and game events start and stop the music, and two persisted
 * switches are checked when a sound or music is about to start. The items, pools and events sit in
 * one shared state. Init has to run first: until then the item list is empty and requests by type
 * do nothing.
 */
#include "game/Modules/Audio/AudioManager.h"

#include <array>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/Tween.h"
#include "game/Game/GameControllerData.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {

using PlayType = AudioManager::AudioPlayType;
using Lifetime = AudioManager::AudioLifetime;
using Item = AudioManager::AudioItem;

// One pool: the object that carries the sources and the sources added to it so far, in creation
// order.
struct AudioPlayer {
    engine::Tracked<engine::GameObject> GO;
    std::vector<engine::Tracked<engine::AudioSource>> SourceList;
};

struct State {
    std::vector<Item> audioItems;
    // Ordered by (play type, lifetime): the order StopAudio searches the players in.
    std::map<std::pair<PlayType, Lifetime>, AudioPlayer> sourceDict;
    // True once the run-long music has been started or had its chance to start, so that later menu
    // loads do not layer a second copy over it.
    bool IsSessionSet = false;
    engine::Event<> onSoundOn;
    engine::Event<> onSoundOff;
    engine::Event<bool> onMusicEnableChange;
    engine::Subscriptions subscriptions;
    std::vector<GameEventRegistration> hubRegistrations;
};

State& S() { return engine::StaticState<State>::Get(); }

// Names as ParseAudioType accepts them. They are written out by hand, so a new sound that is to be
// found by name needs a row here as well as its enum value.
constexpr std::array<std::pair<std::string_view, AudioType>, 76> kNames{{
    {"None", AudioType::None},
    {"Button", AudioType::Button},
    {"x2Fly", AudioType::x2Fly},
    {"StarCollectionItemFlow", AudioType::StarCollectionItemFlow},
    {"CoinCollect", AudioType::CoinCollect},
    {"RewardCoinHitToBar", AudioType::RewardCoinHitToBar},
    {"RewardScreenOpen", AudioType::RewardScreenOpen},
    {"RewardScreenItemFlow", AudioType::RewardScreenItemFlow},
    {"RewardBoostersHitToButton", AudioType::RewardBoostersHitToButton},
    {"DailyRewardClaim", AudioType::DailyRewardClaim},
    {"LevelRaceWin", AudioType::LevelRaceWin},
    {"WinStreakEventBalloonBurst1", AudioType::WinStreakEventBalloonBurst1},
    {"WinStreakEventBalloonBurst2", AudioType::WinStreakEventBalloonBurst2},
    {"WinStreakEventBalloonFall", AudioType::WinStreakEventBalloonFall},
    {"WinStreakEventBigWin", AudioType::WinStreakEventBigWin},
    {"WinStreakEventSmallWin", AudioType::WinStreakEventSmallWin},
    {"WinStreakEventSadFail", AudioType::WinStreakEventSadFail},
    {"WinStreakEventStageRiseFinish", AudioType::WinStreakEventStageRiseFinish},
    {"WinStreakEventStageRise", AudioType::WinStreakEventStageRise},
    {"WinStreakEventOtherPlayerJoin", AudioType::WinStreakEventOtherPlayerJoin},
    {"x2Sticker", AudioType::x2Sticker},
    {"StarCollectionBarProgress", AudioType::StarCollectionBarProgress},
    {"StarCollectionBarSuccess", AudioType::StarCollectionBarSuccess},
    {"ItemLocked", AudioType::ItemLocked},
    {"SagaChestClaim", AudioType::SagaChestClaim},
    {"FreeChestClaim", AudioType::FreeChestClaim},
    {"x2CoinReward", AudioType::x2CoinReward},
    {"HyperchargeAddProgress", AudioType::HyperchargeAddProgress},
    {"HyperchargeInGameScreenOpen", AudioType::HyperchargeInGameScreenOpen},
    {"HyperchargeLose", AudioType::HyperchargeLose},
    {"HyperchargeActivationScreenOpen", AudioType::HyperchargeActivationScreenOpen},
    {"GrandPrize", AudioType::GrandPrize},
    {"DailyQuestGiftOpen", AudioType::DailyQuestGiftOpen},
    {"FortuneWheelClaim", AudioType::FortuneWheelClaim},
    {"FortuneWheelSpin", AudioType::FortuneWheelSpin},
    {"TournamentParticipating", AudioType::TournamentParticipating},
    {"TournamentBadgeFly", AudioType::TournamentBadgeFly},
    {"TournamentIntroFill", AudioType::TournamentIntroFill},
    {"TournamentReward", AudioType::TournamentReward},
    {"TournamentIntroShine", AudioType::TournamentIntroShine},
    {"SuccessHit", AudioType::SuccessHit},
    {"SeasonalEventSliderFill", AudioType::SeasonalEventSliderFill},
    {"SeasonalEventMusic", AudioType::SeasonalEventMusic},
    {"SeasonalEventButtonUnlock", AudioType::SeasonalEventButtonUnlock},
    {"SeasonalEventBarComplete", AudioType::SeasonalEventBarComplete},
    {"TimeFailedMissed", AudioType::TimeFailedMissed},
    {"InLevelCountDown", AudioType::InLevelCountDown},
    {"InLevelTimerStart", AudioType::InLevelTimerStart},
    {"LimitedTimeOfferCardTap", AudioType::LimitedTimeOfferCardTap},
    {"LimitedTimeOfferCardGlow", AudioType::LimitedTimeOfferCardGlow},
    {"LimitedTimeOfferCardDeal", AudioType::LimitedTimeOfferCardDeal},
    {"LimitedTimeOfferMusic", AudioType::LimitedTimeOfferMusic},
    {"LimitedTimeOfferCardTurnAll", AudioType::LimitedTimeOfferCardTurnAll},
    {"LimitedTimeOfferCardGlowLegendary", AudioType::LimitedTimeOfferCardGlowLegendary},
    {"HeartIncrease", AudioType::HeartIncrease},
    {"HighComboSwipe", AudioType::HighComboSwipe},
    {"TimeBarProgress", AudioType::TimeBarProgress},
    {"UpperRightHeartComing", AudioType::UpperRightHeartComing},
    {"ValentineThemeMusic", AudioType::ValentineThemeMusic},
    {"ComboLost", AudioType::ComboLost},
    {"HighestCombo", AudioType::HighestCombo},
    {"ComboOne", AudioType::ComboOne},
    {"ComboTwo", AudioType::ComboTwo},
    {"ComboThree", AudioType::ComboThree},
    {"ComboFour", AudioType::ComboFour},
    {"ComboFive", AudioType::ComboFive},
    {"ComboSix", AudioType::ComboSix},
    {"ComboSeven", AudioType::ComboSeven},
    {"ComboEight", AudioType::ComboEight},
    {"ComboNine", AudioType::ComboNine},
    {"SurvivorTrophyFly", AudioType::SurvivorTrophyFly},
    {"SessionMusic", AudioType::SessionMusic},
    {"SagaMusic", AudioType::SagaMusic},
    {"GameplayMusic", AudioType::GameplayMusic},
}};

std::string_view PlayTypeName(PlayType t) { return t == PlayType::Music ? "Music" : "Audio"; }
std::string_view LifetimeName(Lifetime l) {
    switch (l) {
        case Lifetime::Saga: return "Saga";
        case Lifetime::Gameplay: return "Gameplay";
        case Lifetime::Session: break;
    }
    return "Session";
}

// Scenes other than the game and the menu count as Session, so sounds started there go to the pool
// that survives scene changes.
Lifetime LifetimeOf(SceneType scene) {
    switch (scene) {
        case SceneType::Game: return Lifetime::Gameplay;
        case SceneType::Menu: return Lifetime::Saga;
        default: return Lifetime::Session;
    }
}

Lifetime CurrentLifetime() { return LifetimeOf(SceneHandler::GetCurrentScene()); }

AudioPlayer& PlayerOf(PlayType playType, Lifetime lifetime) {
    auto key = std::make_pair(playType, lifetime);
    auto it = S().sourceDict.find(key);
    // An entry whose object is gone, for instance destroyed with its scene, is not reused: a fresh
    // player with an empty source list replaces it. The returned reference points into the map and
    // stays good until that entry is erased.
    if (it != S().sourceDict.end() && it->second.GO) return it->second;
    AudioPlayer player;
    // The name is the system's own, parenthesis left open.
    engine::GameObject* go = engine::GameObject::Create("AudioPlayer(" + std::string(PlayTypeName(playType)) + ", " +
                                                        std::string(LifetimeName(lifetime)));
    // Only the session object is kept across scene loads; the menu and game objects are left to go
    // with their scene.
    if (lifetime == Lifetime::Session) engine::GameObject::DontDestroyOnLoad(go);
    player.GO = go;
    return S().sourceDict[key] = std::move(player);
}

// Takes the first source that is not playing and adds one only when all are busy. Three
// overlapping sounds therefore leave three sources, which later sounds reuse.
engine::AudioSource* FreeSource(AudioPlayer& player) {
    for (auto& source : player.SourceList)
        if (source && !source->IsPlaying()) return source.Get();
    engine::AudioSource* added = player.GO->AddComponent<engine::AudioSource>();
    player.SourceList.emplace_back(added);
    return added;
}

// When several items share a type, the first in resource order wins. The pointer leads into the
// item list, so it must not be kept across another Init.
const Item* FirstItem(AudioType type) {
    for (const Item& item : S().audioItems)
        if (item.audioType == type) return &item;
    return nullptr;
}

// Everything is set anew because a pooled source still carries the settings of its last sound. The
// volume matters most: a faded source was left at 0 and would otherwise play silently.
void Start(engine::AudioSource& source, const Item& item, float pitch, bool loop) {
    source.SetPitch(pitch);
    source.SetClip(item.AudioClip);
    source.SetVolume(item.Volume);
    source.SetLoop(loop);
    source.SetTime(0);
    source.Play();
}

void OnLevelEnd() { AudioManager::StopAllAudio(PlayType::Music, Lifetime::Gameplay, true); }

void OnSceneLoad(SceneType scene) {
    if (scene == SceneType::Menu) {
        // The flag is set even if music is switched off and nothing started; switching it on later
        // starts the session music from SetIsMusicOn.
        if (!S().IsSessionSet) {
            AudioManager::PlaySessionMusic();
            S().IsSessionSet = true;
        }
        AudioManager::PlaySagaMusics();
    } else if (scene == SceneType::Game) {
        AudioManager::PlayGameMusics();
    }
}

void OnSceneUnload(SceneType scene) {
    // The fade has to begin before the pool is erased below, since StopAllAudio finds the sources
    // through that pool. The running fade keeps its own handles and does not need the entry
    // afterwards.
    if (scene == SceneType::Game) OnLevelEnd();
    // The run-long pools outlive every scene, the first one too: forgetting
    // them would leave their sources playing where nothing can stop them.
    const Lifetime lifetime = LifetimeOf(scene);
    if (lifetime == Lifetime::Session) return;
    S().sourceDict.erase({PlayType::Audio, lifetime});
    S().sourceDict.erase({PlayType::Music, lifetime});
}

std::vector<Item> LoadItems() {
    std::vector<Item> items;
    const std::optional<std::string> text = engine::Resources::LoadText("Audio");
    if (!text) {
        engine::Log::Error("AudioManager: the built-in resource \"Audio\" is missing; no sound will play");
        return items;
    }
    // Parsing is told not to throw: malformed text gives a discarded value, which fails the object
    // check below and is logged there.
    const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (!data.is_object() || !data.contains("items") || !data["items"].is_array()) {
        engine::Log::Error("AudioManager: \"Audio\" is not {\"items\": [...]}; no sound will play");
        return items;
    }
    for (const nlohmann::json& entry : data["items"]) {
        // A missing AudioType is read as null and so fails the integer test too. The number itself
        // is not compared with the known types.
        if (!entry.is_object() || !entry.value("AudioType", nlohmann::json()).is_number_integer()) {
            engine::Log::Error("AudioManager: an audio item without an integer AudioType is skipped");
            continue;
        }
        Item item;
        item.audioType = static_cast<AudioType>(entry["AudioType"].get<int>());
        item.AudioClip = entry.value("AudioClip", std::string());
        // Numbers outside the expected ones fall back: a PlayType other than 1 is Audio, and an
        // AudioLifetime other than 0 or 1 is Session. An entry with PlayType 1 and AudioLifetime 0
        // becomes menu music.
        item.PlayType = entry.value("PlayType", 0) == 1 ? PlayType::Music : PlayType::Audio;
        const int lifetime = entry.value("AudioLifetime", 2);
        item.Lifetime = lifetime == 0 ? Lifetime::Saga : lifetime == 1 ? Lifetime::Gameplay : Lifetime::Session;
        item.AutoPlayEnabled = entry.value("AutoPlayEnabled", true);
        item.gameType = entry.value("GameType", 0) == 1 ? GameType::SurvivorMode : GameType::Normal;
        item.ActiveInAllGameTypes = entry.value("ActiveInAllGameTypes", false);
        item.Volume = entry.value("Volume", 1.0f);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

// Both registration lists are emptied before they are filled, so a repeated Init does not pile up
// entries. The items are loaded before the handlers that play them are hooked up.
void AudioManager::Init() {
    State& s = S();
    s.audioItems = LoadItems();
    s.subscriptions.Clear();
    s.subscriptions.Add(SceneHandler::OnSceneLoad().Subscribe(&OnSceneLoad));
    s.subscriptions.Add(SceneHandler::OnSceneUnload().Subscribe(&OnSceneUnload));
    s.hubRegistrations.clear();
    // The end of a level fades the gameplay music out, so play that goes on after an end-game
    // offer has to start it again.
    s.hubRegistrations.push_back(GameEventHubHelper::Register(
        GameEventType::EndGameOfferUsed, [](ParameterDictionary&) { PlayGameMusics(); }, nullptr));
    s.hubRegistrations.push_back(GameEventHubHelper::Register(
        {GameEventType::LevelFail, GameEventType::OnSurvivorTimeEnd, GameEventType::LevelSuccess},
        [](ParameterDictionary&) { OnLevelEnd(); }, nullptr));
    // Buttons get their click sound through this callback, at normal pitch and without looping,
    // and so follow the sound switch as well.
    NuboButton::SetClickSoundPlayer([](AudioType type) { PlayAudio(type, false); });
}

bool AudioManager::IsAudioOn() { return PersistenceManager::Get(PersistedTypes::SoundOn); }

void AudioManager::SetIsAudioOn(bool on) {
    if (on) {
        S().onSoundOn.Invoke();
    } else {
        // Sounds are pooled by the scene they started in, so the pools of all lifetimes are
        // stopped. Music is a separate kind and plays on.
        for (Lifetime l : {Lifetime::Saga, Lifetime::Gameplay, Lifetime::Session})
            StopAllAudio(PlayType::Audio, l, false);
        S().onSoundOff.Invoke();
    }
    // The switch is stored after the event, so a listener called above still reads the previous
    // value from IsAudioOn.
    PersistenceManager::Set(PersistedTypes::SoundOn, on);
}

bool AudioManager::IsMusicOn() { return PersistenceManager::Get(PersistedTypes::MusicOn); }

void AudioManager::SetIsMusicOn(bool on) {
    // The old value must be read before the new one is stored. Storing in turn comes before
    // playing, because PlayMusic checks the switch and would start nothing.
    const bool wasOn = IsMusicOn();
    PersistenceManager::Set(PersistedTypes::MusicOn, on);
    S().onMusicEnableChange.Invoke(on);
    if (!on) return StopAllMusic(false);
    // Music that already plays is not started a second time.
    if (wasOn) return;
    PlaySessionMusic();
    // The run-long music now plays: the first menu must not start it again.
    S().IsSessionSet = true;
    if (SceneHandler::GetCurrentScene() == SceneType::Game)
        PlayGameMusics();
    else
        PlaySagaMusics();
}

void AudioManager::PlayAudio(AudioType type, bool loop) { PlayAudio(type, 1.0f, loop); }

void AudioManager::PlayAudio(AudioType type, float pitch, bool loop) {
    // A sound requested while it is switched off or while a scene is loading is dropped, not
    // queued for later.
    if (!IsAudioOn() || SceneHandler::IsSceneLoadInProgress()) return;
    const Item* item = FirstItem(type);
    if (!item) return;
    // The pool follows the current scene, not the item's own Lifetime: a Session item played in
    // the menu goes to the Saga pool and is dropped with the menu.
    Start(*FreeSource(PlayerOf(PlayType::Audio, CurrentLifetime())), *item, pitch, loop);
}

void AudioManager::StopAudio(AudioType type) {
    const Item* item = FirstItem(type);
    if (!item) return;
    // Sources are matched by clip, so two types sharing a clip are not told apart. The search ends
    // at the first match; a second overlapping copy takes a second call.
    for (auto& [key, player] : S().sourceDict)
        for (auto& source : player.SourceList)
            if (source && source->IsPlaying() && source->GetClip() == item->AudioClip) return source->Stop();
}

void AudioManager::PlayMusic(AudioType type) {
    if (const Item* item = FirstItem(type)) PlayMusic(*item);
}

void AudioManager::PlayMusic(const AudioItem& item, std::optional<AudioLifetime> lifetime) {
    if (!IsMusicOn()) return;
    // Music always loops at normal pitch. Without a given lifetime it joins the current scene's
    // pool, whatever the item says.
    Start(*FreeSource(PlayerOf(PlayType::Music, lifetime.value_or(CurrentLifetime()))), item, 1.0f, true);
}

// Stopping keeps the sources in their pool for reuse. A pool that was never created is simply
// nothing to stop.
void AudioManager::StopAllAudio(AudioPlayType playType, AudioLifetime lifetime, bool fade) {
    auto it = S().sourceDict.find({playType, lifetime});
    if (it == S().sourceDict.end()) return;
    for (auto& source : it->second.SourceList) {
        if (!source) continue;
        if (!fade) {
            source->Stop();
            continue;
        }
        // The callbacks hold a tracked copy, not a reference into the list, because the pool may
        // be erased and the source destroyed while the fade still runs. Each callback checks the
        // handle before using it.
        engine::Tracked<engine::AudioSource> fading = source;
        engine::Tweens::To([fading] { return fading ? fading->GetVolume() : 0.0f; },
                           [fading](float v) {
                               if (fading) fading->SetVolume(v);
                           },
                           0.0f, 0.1f)
            .OnComplete([fading] {
                if (fading) fading->Stop();
            });
    }
}

void AudioManager::StopAllMusic(bool) {
    for (Lifetime l : {Lifetime::Saga, Lifetime::Gameplay, Lifetime::Session}) StopAllAudio(PlayType::Music, l, false);
}

void AudioManager::PlaySessionMusic() {
    for (const Item& item : S().audioItems)
        if (item.Lifetime == Lifetime::Session && item.IsMusic()) PlayMusic(item, Lifetime::Session);
}

void AudioManager::PlaySagaMusics() {
    for (const Item& item : S().audioItems)
        if (item.AutoPlayEnabled && item.IsMusic() && item.Lifetime == Lifetime::Saga) PlayMusic(item);
}

// Starts each automatic gameplay track that fits the active game type. A SurvivorMode track stays
// silent in a Normal game unless it is marked ActiveInAllGameTypes.
void AudioManager::PlayGameMusics() {
    const GameType active = GameControllerData::GetActiveGameType();
    for (const Item& item : S().audioItems)
        if (item.AutoPlayEnabled && item.IsMusic() && item.Lifetime == Lifetime::Gameplay &&
            (item.gameType == active || item.ActiveInAllGameTypes))
            PlayMusic(item);
}

// Starts the music items together, without regard to lifetime, game type or AutoPlayEnabled.
void AudioManager::PlayAllMusics() {
    for (const Item& item : S().audioItems)
        if (item.IsMusic()) PlayMusic(item);
}

engine::Sink<> AudioManager::OnSoundOn() { return S().onSoundOn; }
engine::Sink<> AudioManager::OnSoundOff() { return S().onSoundOff; }
engine::Sink<bool> AudioManager::OnMusicEnableChange() { return S().onMusicEnableChange; }

// The comparison is exact, including case: "CoinCollect" is found, "coincollect" is not.
std::optional<AudioType> AudioManager::ParseAudioType(std::string_view name) {
    for (const auto& [n, type] : kNames)
        if (n == name) return type;
    return std::nullopt;
}

const std::vector<AudioManager::AudioItem>& AudioManager::Items() { return S().audioItems; }

// Uses find, so asking about a pool does not create it. The result is a snapshot of plain pointers
// that the caller does not own; sources that are gone are left out.
std::vector<engine::AudioSource*> AudioManager::Sources(AudioPlayType playType, AudioLifetime lifetime) {
    std::vector<engine::AudioSource*> out;
    auto it = S().sourceDict.find({playType, lifetime});
    if (it == S().sourceDict.end()) return out;
    for (auto& source : it->second.SourceList)
        if (source) out.push_back(source.Get());
    return out;
}

}  // namespace quorlin
