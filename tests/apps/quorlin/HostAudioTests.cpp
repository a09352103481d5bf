#include "apps/quorlin/HostAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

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

}  // namespace
}  // namespace quorlin::host
