/*
 * Checks when the old audio manager starts, skips and stops sounds by reading what reached the
 * engine's playback records. A table of situations is run against three call forms, and a second
 * test follows pitch, start time and player reuse. The sound switch, the players and the records
 * are shared between calls, so the table test resets them in a fixed order before each request.
 */
#include "game/Game/AudioManagerOld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioPlayback.h"
#include "game/Modules/Audio/AudioManager.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

using Kind = engine::AudioPlayRecord::Kind;

class AudioManagerOldTest : public test::AppFixture {
protected:
    // Returns a copy holding just the started sounds, in the order they were recorded, so it stays
    // valid after the records are cleared.
    static std::vector<engine::AudioPlayRecord> Plays() {
        std::vector<engine::AudioPlayRecord> plays;
        for (const auto& r : engine::AudioPlayback::Records())
            if (r.kind == Kind::Play) plays.push_back(r);
        return plays;
    }
};

// Whether PlayAudioIfNotPlaying starts its sound, for each of its three forms.
TEST_F(AudioManagerOldTest, PlayIfNotPlayingStartsOnlyWhenNoPlayerSoundsThatClip) {
    using T = AudioTypeOld;
    // One situation to set up and what the request should then do. Starting and sounding are
    // separate answers: a sound that is already looping is not started again, yet it still counts
    // as playing.
    struct Case {
        const char* what;
        std::vector<std::pair<T, bool>> before;  // sounds started first (type, loop)
        double wait;                             // seconds before the request
        bool soundOn;
        T request;
        bool plays;          // the request starts its sound
        bool soundingAfter;  // IsAudioPlaying of the requested type afterwards
    };
    // The waits separate the two one-shot cases: after 0.1 seconds the sound is still ringing and
    // blocks the request, after 2 seconds it has ended and does not. A looping sound goes on
    // blocking.
    const std::vector<Case> cases{
        {"nothing playing", {}, 0, true, T::Select, true, true},
        {"the same sound looping", {{T::Select, true}}, 0.5, true, T::Select, false, true},
        {"the same sound still ringing", {{T::Select, false}}, 0.1, true, T::Select, false, true},
        {"the same sound played out", {{T::Select, false}}, 2.0, true, T::Select, true, true},
        {"another sound looping", {{T::SitRight, true}}, 0.5, true, T::Select, true, true},
        {"Sound switched off", {}, 0, false, T::Select, false, false},
        {"a type the table lacks", {}, 0, true, T::None, false, false},
    };
    // Wraps the overloads in one signature so that every case runs through each of them. None of
    // them asks for a loop.
    const std::vector<std::pair<const char*, std::function<void(T)>>> forms{
        {"(type, loop)", [](T t) { AudioManagerOld::PlayAudioIfNotPlaying(t, false); }},
        {"(type, pitch, loop)", [](T t) { AudioManagerOld::PlayAudioIfNotPlaying(t, 1.25f, false); }},
        {"(type, loop, start)", [](T t) { AudioManagerOld::PlayAudioIfNotPlaying(t, false, 0.5f); }},
    };
    for (const Case& c : cases)
        for (const auto& [form, request] : forms) {
            // Names the case and the form in a failure message, since all combinations share the
            // same two checks.
            SCOPED_TRACE(std::string(c.what) + " " + form);
            // These are the two types the table starts, so nothing from the previous round is left
            // sounding.
            for (T t : {T::Select, T::SitRight}) AudioManagerOld::StopAudio(t);
            // The switch has to be on for the earlier sounds to start, whatever the last case
            // left; the case's own setting comes after the wait.
            AudioManager::SetIsAudioOn(true);
            for (const auto& [type, loop] : c.before) AudioManagerOld::PlayAudio(type, loop);
            Tick(c.wait);
            AudioManager::SetIsAudioOn(c.soundOn);
            // Drops the records of the earlier sounds but not the sounds themselves, so the count
            // below covers the request alone.
            engine::AudioPlayback::Clear();
            request(c.request);
            EXPECT_EQ(Plays().size(), c.plays ? 1u : 0u);
            EXPECT_EQ(AudioManagerOld::IsAudioPlaying(c.request), c.soundingAfter);
        }
}

// The pitch and start forms reach the player; StopAudio silences every player
// of that clip and no other, and says how many it stopped.
TEST_F(AudioManagerOldTest, FormsSetPitchAndStartAndStopSilencesEveryPlayerOfTheClip) {
    // The start is given as a fraction of the clip, so a known length is needed to work out the
    // seconds.
    engine::AudioPlayback::SetClipLength(AudioManagerOld::ClipOf(AudioTypeOld::Select), 2.0f);
    AudioManagerOld::PlayAudio(AudioTypeOld::Select, 1.5f, true);
    AudioManagerOld::PlayAudio(AudioTypeOld::Select, true, 0.25f);
    AudioManagerOld::PlayAudio(AudioTypeOld::SitRight, true);
    const auto plays = Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(plays[0].startTime, 0);
    EXPECT_FLOAT_EQ(plays[1].pitch, 1);
    EXPECT_FLOAT_EQ(plays[1].startTime, 0.5f);  // a quarter of 2 s
    EXPECT_TRUE(plays[1].loop);
    // The first sound is still looping, so the second needs a player of its own even though the
    // clip is the same.
    EXPECT_NE(plays[0].sourceId, plays[1].sourceId);

    AudioManagerOld::StopAudio(AudioTypeOld::Select);
    EXPECT_TRUE(Logs().Contains("StopAudio: Select count: 2"));
    EXPECT_FALSE(AudioManagerOld::IsAudioPlaying(AudioTypeOld::Select));
    EXPECT_TRUE(AudioManagerOld::IsAudioPlaying(AudioTypeOld::SitRight));
    // A type without a clip stops nothing and leaves the other sound running.
    AudioManagerOld::StopAudio(AudioTypeOld::None);
    EXPECT_TRUE(Logs().Contains("StopAudio: None count: 0"));
    EXPECT_TRUE(AudioManagerOld::IsAudioPlaying(AudioTypeOld::SitRight));

    // The three stopped and played-out players are reused: the pool does not grow.
    AudioManagerOld::StopAudio(AudioTypeOld::SitRight);
    engine::AudioPlayback::Clear();
    // No time passes between these calls, so each sound still holds its player when the next one
    // asks. The first three take over the freed players in their old order.
    for (int i = 0; i < 3; ++i) AudioManagerOld::PlayAudio(AudioTypeOld::NoSolution, false);
    AudioManagerOld::PlayAudio(AudioTypeOld::NoSolution, false);
    std::vector<uint64_t> ids;
    for (const auto& r : Plays()) ids.push_back(r.sourceId);
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(std::vector<uint64_t>(ids.begin(), ids.begin() + 3),
              (std::vector<uint64_t>{plays[0].sourceId, plays[1].sourceId, plays[2].sourceId}));
}

}  // namespace
}  // namespace quorlin
