/*
 * Checks which sounds and music the AudioManager keeps playing as settings, scenes and game events
 * change. Sources are looked up by play type and lifetime, and the engine's playback record tells
 * how often a clip was started. The tests move time and scenes on by ticking frames, because clip
 * ends, fades and scene loads need frames to pass. Music is expected to survive or end with the
 * scene its lifetime belongs to.
 */
#include "game/Modules/Audio/AudioManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioPlayback.h"
#include "engine/AudioSource.h"
#include "engine/SceneManager.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

using Lifetime = AudioManager::AudioLifetime;
using PlayType = AudioManager::AudioPlayType;

class AudioManagerTest : public test::QuietFirstSceneTest {
protected:
    void SetUp() override {
        QuietFirstSceneTest::SetUp();
        // Play counts are kept by static calls, so they are reset here to let each test count from
        // zero.
        engine::AudioPlayback::Clear();
    }

    // Waits for the load to finish, for at most 600 frames. A failing ASSERT in here leaves only
    // this helper, so the calling test would go on in the wrong scene with the failure recorded.
    void SwitchTo(SceneType type) {
        SceneHandler::LoadScene(type, "test", false);
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
    }

    // Finished sources stay in the pool, so its size does not tell what can be heard; only playing
    // sources with this clip are counted.
    static int Playing(PlayType type, Lifetime lifetime, const std::string& clip) {
        int n = 0;
        for (engine::AudioSource* s : AudioManager::Sources(type, lifetime))
            if (s->IsPlaying() && s->GetClip() == clip) ++n;
        return n;
    }
};

TEST_F(AudioManagerTest, LoadsTheShippedItemsAndNamesTheirTypes) {
    ASSERT_FALSE(AudioManager::Items().empty());
    EXPECT_EQ(AudioManager::ParseAudioType("CoinCollect"), AudioType::CoinCollect);
    EXPECT_EQ(AudioManager::ParseAudioType("ComboNine"), AudioType::ComboNine);
    // Names must match exactly, including upper and lower case; an unknown one gives no value
    // rather than a default type.
    EXPECT_EQ(AudioManager::ParseAudioType("coincollect"), std::nullopt);
}

TEST_F(AudioManagerTest, SoundsAreOffWhileSoundOnIsFalseAndTurningOffStopsLoops) {
    // A looping sound, so it cannot have ended by itself when the check after the switch finds it
    // gone.
    AudioManager::PlayAudio(AudioType::CoinCollect, true);
    ASSERT_EQ(Playing(PlayType::Audio, Lifetime::Session, "coin_collect"), 1);
    AudioManager::SetIsAudioOn(false);
    EXPECT_EQ(Playing(PlayType::Audio, Lifetime::Session, "coin_collect"), 0);
    // The setting is stored as well as applied.
    EXPECT_FALSE(PersistenceManager::Get(AudioManager::PersistedTypes::SoundOn));
    // Drops the first play from the record, so the zero below speaks only of the two attempts made
    // while sound is off.
    engine::AudioPlayback::Clear();
    AudioManager::PlayAudio(AudioType::CoinCollect, true);
    AudioManager::PlayAudio(AudioType::Button, false);
    EXPECT_EQ(engine::AudioPlayback::PlayCount("coin_collect") + engine::AudioPlayback::PlayCount("button_click"), 0u);
}

TEST_F(AudioManagerTest, PoolsGrowToTheSoundsPlayingAtOnceAndReuseFinishedSources) {
    // No time passes between these calls, so no source is free again and each sound needs its own.
    for (int i = 0; i < 5; ++i) AudioManager::PlayAudio(AudioType::Button, false);
    EXPECT_EQ(AudioManager::Sources(PlayType::Audio, Lifetime::Session).size(), 5u);
    Tick(2.0);  // the clips have ended
    AudioManager::PlayAudio(AudioType::Button, false);
    EXPECT_EQ(AudioManager::Sources(PlayType::Audio, Lifetime::Session).size(), 5u);
    AudioManager::PlayAudio(AudioType::None, false);  // no item: nothing plays
    // Five plays at first and one after the wait make 6.
    EXPECT_EQ(engine::AudioPlayback::PlayCount("button_click"), 6u);
}

// Two loops of the same clip are running, and one stop call must leave the other alone.
TEST_F(AudioManagerTest, StopAudioStopsOnlyTheFirstSourceOfThatClip) {
    AudioManager::PlayAudio(AudioType::CoinCollect, true);
    AudioManager::PlayAudio(AudioType::CoinCollect, true);
    AudioManager::StopAudio(AudioType::CoinCollect);
    EXPECT_EQ(Playing(PlayType::Audio, Lifetime::Session, "coin_collect"), 1);
}

TEST_F(AudioManagerTest, MusicFollowsScenesAndFadesAtALevelEnd) {
    SwitchTo(SceneType::Menu);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Session, "session_theme"), 1);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Saga, "menu_theme"), 1);

    SwitchTo(SceneType::Game);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Gameplay, "level_theme"), 1);
    // The event starts a fade and does not stop the source at once, so the theme still counts as
    // playing until time has passed.
    GameEventHubHelper::TriggerEvent(GameEventType::LevelFail, nullptr, std::nullopt, std::nullopt, false);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Gameplay, "level_theme"), 1);  // fading
    Tick(0.2);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Gameplay, "level_theme"), 0);
    // Using the offer continues the level, and its music has to be back without waiting for a
    // frame.
    GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferUsed, nullptr, std::nullopt, std::nullopt, false);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Gameplay, "level_theme"), 1);

    SwitchTo(SceneType::Menu);
    // The run-long theme is not started again; the menu's starts with its scene.
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Session, "session_theme"), 1);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Saga, "menu_theme"), 1);
    // Leaving the level empties its pool altogether, rather than only stopping the sources in it.
    EXPECT_TRUE(AudioManager::Sources(PlayType::Music, Lifetime::Gameplay).empty());
}

TEST_F(AudioManagerTest, MusicSwitchStopsAllAtOnceAndRestartsTheSceneMusic) {
    SwitchTo(SceneType::Menu);
    AudioManager::SetIsMusicOn(false);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Session, "session_theme"), 0);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Saga, "menu_theme"), 0);
    // A request made while music is off must stay silent.
    AudioManager::PlayMusic(AudioType::SagaMusic);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Saga, "menu_theme"), 0);
    // Turning music on brings back both the run-long theme and the one for the current scene, with
    // no scene change needed.
    AudioManager::SetIsMusicOn(true);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Session, "session_theme"), 1);
    EXPECT_EQ(Playing(PlayType::Music, Lifetime::Saga, "menu_theme"), 1);
}

// Minimising holds the music where it is and restoring goes on from there:
// nothing in the game stops it or starts a second copy.
TEST_F(AudioManagerTest, MusicHoldsWhileTheApplicationIsPausedAndGoesOnWhereItWas) {
    SwitchTo(SceneType::Menu);
    // Lets the themes run a little, so the pause begins somewhere after the start of the clips.
    Tick(0.3);
    // Each playing source with its position just before the pause; the same source objects are
    // looked at again afterwards.
    std::vector<std::pair<engine::AudioSource*, float>> music;
    for (Lifetime lifetime : {Lifetime::Session, Lifetime::Saga})
        for (engine::AudioSource* s : AudioManager::Sources(PlayType::Music, lifetime))
            if (s->IsPlaying()) music.emplace_back(s, s->GetTime());
    ASSERT_EQ(music.size(), 2u);  // the run-long and the menu theme

    engine::Application::SetPaused(true);
    Tick(20);
    for (const auto& [source, at] : music) {
        // A held source still reports that it is playing, so this flag cannot be used to detect
        // the pause; the unchanged position shows it.
        EXPECT_TRUE(source->IsPlaying()) << source->GetClip();
        EXPECT_FLOAT_EQ(source->GetTime(), at) << source->GetClip();
    }
    engine::Application::SetPaused(false);
    Tick(0.2);
    for (const auto& [source, at] : music) {
        EXPECT_TRUE(source->IsPlaying()) << source->GetClip();
        EXPECT_NE(source->GetTime(), at) << source->GetClip();
    }
    // One start each proves that the themes went on and were not stopped and played anew.
    EXPECT_EQ(engine::AudioPlayback::PlayCount("session_theme"), 1u);
    EXPECT_EQ(engine::AudioPlayback::PlayCount("menu_theme"), 1u);
}

}  // namespace
}  // namespace quorlin
