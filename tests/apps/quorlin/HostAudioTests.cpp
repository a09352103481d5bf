#include "apps/quorlin/HostAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "tests/support/AppFixture.h"

namespace quorlin::host {
namespace {

class HostAudioTest : public test::AppFixture {
protected:
    // The loudest sample of the next `seconds` of sound.
    int Loudest(HostAudio& audio, double seconds) {
        std::vector<int16_t> samples(static_cast<size_t>(seconds * HostAudio::kSampleRate));
        audio.Mix(samples.data(), static_cast<int>(samples.size()));
        int loudest = 0;
        for (int16_t s : samples) loudest = std::max(loudest, std::abs(int{s}));
        return loudest;
    }
};

// A sound is heard and fades; a muted, paused or stopped source is silent,
// and a looping clip goes on until it is stopped.
TEST_F(HostAudioTest, ClipsSoundAsTonesThatFollowTheirSource) {
    HostAudio audio;
    EXPECT_EQ(Loudest(audio, 0.1), 0);
    engine::GameObject* object = engine::GameObject::Create("Player");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->PlayOneShot("button_click");
    EXPECT_GT(Loudest(audio, 0.1), 1000);
    Loudest(audio, 1.0);
    EXPECT_EQ(audio.VoiceCount(), 0u);  // played out

    source->SetClip("level_theme");
    source->SetLoop(true);
    source->Play();
    EXPECT_GT(Loudest(audio, 0.5), 500);
    source->SetMute(true);
    EXPECT_EQ(Loudest(audio, 0.3), 0);
    source->SetMute(false);
    source->Pause();
    EXPECT_EQ(Loudest(audio, 0.3), 0);
    source->UnPause();
    EXPECT_GT(Loudest(audio, 3.0), 500);  // still looping after its length
    source->Stop();
    EXPECT_EQ(Loudest(audio, 0.3), 0);
    EXPECT_EQ(audio.VoiceCount(), 0u);
}

// While the application is paused nothing is heard; afterwards the tune goes
// on and a chime struck just before the pause rings out.
TEST_F(HostAudioTest, APausedApplicationIsSilentAndResumesWhereItWas) {
    HostAudio audio;
    engine::GameObject* object = engine::GameObject::Create("Player");
    auto* music = object->AddComponent<engine::AudioSource>();
    music->SetClip("menu_theme");
    music->SetLoop(true);
    music->Play();
    object->AddComponent<engine::AudioSource>()->PlayOneShot("button_click");
    EXPECT_GT(Loudest(audio, 0.05), 1000);

    engine::Application::SetPaused(true);
    EXPECT_EQ(Loudest(audio, 2.0), 0);
    EXPECT_EQ(audio.VoiceCount(), 2u);  // both wait

    engine::Application::SetPaused(false);
    EXPECT_GT(Loudest(audio, 0.05), 5000);  // the chime (louder than any tune) goes on where it was held
    EXPECT_GT(Loudest(audio, 3.0), 500);
    EXPECT_EQ(audio.VoiceCount(), 1u);  // the chime has rung out, the tune plays on
}

// A mixer made while the application is paused starts silent.
TEST_F(HostAudioTest, AMixerMadeWhilePausedStartsSilent) {
    engine::Application::SetPaused(true);
    HostAudio audio;
    engine::GameObject::Create("Player")->AddComponent<engine::AudioSource>()->PlayOneShot("button_click");
    EXPECT_EQ(Loudest(audio, 0.2), 0);
    engine::Application::SetPaused(false);
    EXPECT_GT(Loudest(audio, 0.1), 1000);
}

}  // namespace
}  // namespace quorlin::host
