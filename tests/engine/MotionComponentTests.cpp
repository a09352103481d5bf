/*
 * Drives tweens, audio, renderers and the component factory through a running application and
 * checks the state they leave behind. A typical test creates objects, starts something, advances
 * time with Tick and then reads the component back, so expected values follow from the durations
 * and the sum of the ticks so far. Sound, time scale, the pause state and the material registry
 * are reached through static functions, not through an object the test owns. The audio tests
 * compare the whole play log, so they need it to be empty when they start.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/AudioListener.h"
#include "engine/AudioPlayback.h"
#include "engine/AudioSource.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::GameObject;
using engine::Vector3;
namespace Tweens = engine::Tweens;

// Adds nothing to the application fixture; it only gives these tests their suite name.
class MotionComponents : public quorlin::test::AppFixture {};

// Compares axis by axis, so a failure shows which axis is off. The tolerance applies to each axis,
// not to the distance.
void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(MotionComponents, AWalkOfMovesAndTurnsStopsWhenKilledByItsTransform) {
    GameObject* person = GameObject::Create("Person");
    engine::Transform* t = person->GetTransform();
    int ended = 0;
    auto walk = Tweens::NewSequence();
    walk.Append(Tweens::Move(t, {1, 0, 0}, 0.2f).SetEase(engine::Ease::Linear));
    walk.Append(Tweens::Rotate(t, {0, 0, 90}, 0.1f));
    walk.Append(Tweens::Move(t, {1, 1, 0}, 0.2f).SetEase(engine::Ease::Linear));
    walk.OnComplete([&] { ++ended; });
    Tick(0.1);
    ExpectNear(t->GetPosition(), {0.5f, 0, 0}, 0.05f);
    Tick(0.25);
    EXPECT_NEAR(t->GetLocalEulerAngles().z, 90, 1e-3);
    // The whole walk counts as one, although it was built from three tweens on this transform.
    EXPECT_EQ(Tweens::Kill(t), 1);
    const Vector3 stopped = t->GetPosition();
    // Only 0.15 s of the walk was left, so a sequence that had survived the kill would have moved
    // on and completed within this tick.
    Tick(0.5);
    EXPECT_EQ(t->GetPosition(), stopped);
    // Killing is not completing: the completion callback must stay uncalled.
    EXPECT_EQ(ended, 0);

    // Destroying the object mid-walk stops it silently too.
    auto again = Tweens::NewSequence();
    again.Append(Tweens::Move(t, {5, 5, 0}, 1)).OnComplete([&] { ++ended; });
    Tick(0.2);
    GameObject::Destroy(person);
    // Runs well past the 0.8 s that remained, so a tween still alive would have reached its end
    // and called back.
    Tick(1.5);
    EXPECT_FALSE(again.IsActive());
    EXPECT_EQ(ended, 0);
}

TEST_F(MotionComponents, ShortcutsDriveEveryAxisLocalAndWorldAndTurnTheShortWay) {
    GameObject* parent = GameObject::Create("Board");
    parent->GetTransform()->SetPosition({10, 0, 0});
    GameObject* go = GameObject::Create("Seat", parent->GetTransform());
    engine::Transform* t = go->GetTransform();
    t->SetLocalPosition({1, 2, 3});
    // Three tweens share one transform, and each must leave the others' values alone. MoveX aims
    // at world x 20, which under a parent at x 10 is local x 10; LocalMoveY brings y to 5, and z
    // keeps its 3.
    Tweens::LocalMoveY(t, 5, 0.5f);
    Tweens::MoveX(t, 20, 0.5f);
    Tweens::Scale(t, 2, 0.5f);
    Tick(0.5);
    ExpectNear(t->GetLocalPosition(), {10, 5, 3}, 1e-4f);
    ExpectNear(t->GetLocalScale(), {2, 2, 2}, 1e-4f);

    // From 350 to 10 the short way is +20 degrees, so halfway at linear ease is 360, which may be
    // reported as just above 0 or just below 360. The long way would pass 180 instead.
    t->SetLocalEulerAngles({0, 0, 350});
    auto turn = Tweens::LocalRotate(t, {0, 0, 10}, 1).SetEase(engine::Ease::Linear);
    Tick(0.5);
    const float z = t->GetLocalEulerAngles().z;
    EXPECT_TRUE(std::abs(z) < 0.5f || std::abs(z - 360) < 0.5f) << z;  // through 0, not back through 180
    Tick(0.5);
    EXPECT_FALSE(turn.IsActive());
    EXPECT_NEAR(Tweens::DeltaAngle(350, 10), 20, 1e-4);
    EXPECT_NEAR(Tweens::DeltaAngle(10, 350), -20, 1e-4);
    // Half a turn is equally far both ways; the positive answer is the one expected.
    EXPECT_NEAR(Tweens::DeltaAngle(0, 180), 180, 1e-4);

    GameObject* ui = GameObject::CreateWithRect("Panel");
    engine::RectTransform* rect = ui->GetRectTransform();
    // Size and anchored position are driven side by side on the same rect, and both must arrive.
    Tweens::Size(rect, {300, 100}, 0.2f);
    Tweens::AnchorPosX(rect, 40, 0.2f);
    Tick(0.2);
    EXPECT_EQ(rect->GetSizeDelta(), (engine::Vector2{300, 100}));
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().x, 40);

    // Accessor-driven shortcuts reach any component with the usual accessors.
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    Tweens::ColorTo(sprite, engine::Color::Red(), 0.2f);
    Tick(0.1);
    // The fade starts halfway through the colour change and both are due at 0.2 s. The end state
    // must have the fade's alpha of 0 together with the full red of the colour tween.
    Tweens::Fade(sprite, 0, 0.1f);
    Tick(0.2);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0);
    EXPECT_FLOAT_EQ(sprite->GetColor().r, 1);
}

// A camera shake: it moves away from where the camera stood, never further
// than the strength, its moves shrink as it fades, and it ends where it began.
TEST_F(MotionComponents, AShakeStaysWithinItsStrengthFadesAndEndsWhereItBegan) {
    for (const auto mode : {Tweens::ShakeRandomnessMode::Full, Tweens::ShakeRandomnessMode::Harmonic}) {
        SCOPED_TRACE(static_cast<int>(mode));
        engine::Transform* camera = GameObject::Create("Camera")->GetTransform();
        const Vector3 origin{1, 2, -20};
        camera->SetPosition(origin);
        // Declared inside the loop, so each mode must complete exactly once on its own count.
        int ended = 0;
        Tweens::ShakePosition(camera, 1.0f, {0.5f, 0.3f, 0}, 20, 90, true, mode).OnComplete([&] { ++ended; });
        float farthestEarly = 0, farthestLate = 0;
        for (int frame = 0; frame < 60; ++frame) {
            TickFrames(1);
            const Vector3 d = camera->GetPosition() - origin;
            // The bound is per axis, with a small margin for float rounding. The strength differs
            // in x and y, so swapping the axes would break the tighter 0.3 bound.
            EXPECT_LE(std::abs(d.x), 0.5f + 1e-4f);
            EXPECT_LE(std::abs(d.y), 0.3f + 1e-4f);
            EXPECT_FLOAT_EQ(d.z, 0) << "a flat strength shakes in the plane only";
            // Compares the largest offset of the first 30 frames with that of the last 10, because
            // a single frame may happen to lie near the origin at any stage.
            if (frame < 30) farthestEarly = std::max(farthestEarly, d.Magnitude());
            if (frame >= 50) farthestLate = std::max(farthestLate, d.Magnitude());
        }
        EXPECT_GT(farthestEarly, 0.1f) << "it shook";
        EXPECT_LT(farthestLate, farthestEarly / 2) << "and faded";
        // Carries the shake past its end; only then are the completion and the return to the
        // origin checked.
        Tick(0.2);
        EXPECT_EQ(ended, 1);
        ExpectNear(camera->GetPosition(), origin, 1e-5f);
    }
}

TEST_F(MotionComponents, InterfaceShortcutsFadeColourFillAndGroupAlpha) {
    GameObject* panel = GameObject::CreateWithRect("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    GameObject* bar = GameObject::CreateWithRect("Bar", panel->GetTransform());
    auto* image = bar->AddComponent<engine::Image>();
    GameObject* label = GameObject::CreateWithRect("Label", panel->GetTransform());
    auto* text = label->AddComponent<engine::Text>();
    // Starts from empty, so the linear fill to 1 must read about 0.5 at half its time.
    image->SetFillAmount(0);
    Tweens::FillAmount(image, 1, 0.5f).SetEase(engine::Ease::Linear);
    Tweens::ColorTo(image, engine::Color::Black(), 0.5f);
    Tweens::Fade(group, 0, 0.5f);
    Tweens::Fade(text, 0.25f, 0.5f);
    Tick(0.25);
    EXPECT_NEAR(image->GetFillAmount(), 0.5f, 0.02f);
    // No ease is set for this fade, so halfway the test asks only that the group has not vanished
    // yet.
    EXPECT_GT(group->GetAlpha(), 0);
    Tick(0.25);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 1);
    EXPECT_EQ(image->GetColor(), engine::Color::Black());
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0);
    EXPECT_FLOAT_EQ(text->GetColor().a, 0.25f);
    // Fading a text changes its alpha alone; the red channel keeps its full value.
    EXPECT_FLOAT_EQ(text->GetColor().r, 1);
    // The tweens are tied to their components.
    Tweens::FillAmount(image, 0, 1);
    EXPECT_TRUE(Tweens::IsTweening(image));
    // The earlier fill and colour tweens on this image have run out, so the count covers just the
    // one started above.
    EXPECT_EQ(Tweens::Kill(image), 1);
}

TEST_F(MotionComponents, AudioSourcesRecordWhatTheyPlayOnRealTime) {
    // The length given here is what decides when a play ends. At pitch 1.2 the 0.5 s clip lasts
    // 0.5 / 1.2, about 0.42 s: still playing after 0.3 s, over by 0.5 s.
    engine::AudioPlayback::SetClipLength("Pop", 0.5f);
    GameObject* go = GameObject::Create("AudioPlayer(Audio, Saga");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip("Pop");
    source->SetVolume(0.8f);
    source->SetPitch(1.2f);
    engine::Clock::SetTimeScale(0);  // sound keeps its pace when the game stops
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Tick(0.3);
    EXPECT_TRUE(source->IsPlaying());
    Tick(0.2);
    EXPECT_FALSE(source->IsPlaying());  // 0.5 s at pitch 1.2

    // A looping source has no end of its own: after 2 s, four times the clip's length, it still
    // plays, and only Stop ends it.
    source->SetLoop(true);
    source->SetTime(0.25f);
    source->Play();
    Tick(2);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    source->PlayOneShot("Click", 0.5f);

    const auto& log = engine::AudioPlayback::Records();
    // Four entries for four calls: Play, Play, Stop and PlayOneShot. The first play running out by
    // itself adds none. The ASSERT guards the indexing that follows.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, engine::AudioPlayRecord::Kind::Play);
    EXPECT_EQ(log[0].clip, "Pop");
    EXPECT_FLOAT_EQ(log[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(log[0].pitch, 1.2f);
    // The record names the source by its game object's name.
    EXPECT_EQ(log[0].source, "AudioPlayer(Audio, Saga");
    EXPECT_TRUE(log[1].loop);
    // The second play starts at the time set before it, not at the beginning of the clip.
    EXPECT_FLOAT_EQ(log[1].startTime, 0.25f);
    EXPECT_EQ(log[2].kind, engine::AudioPlayRecord::Kind::Stop);
    EXPECT_EQ(log[3].kind, engine::AudioPlayRecord::Kind::PlayOneShot);
    // The one-shot's own volume is multiplied by the source's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(log[3].volume, 0.4f);
    EXPECT_EQ(engine::AudioPlayback::PlayCount("Pop"), 2u);

    go->SetActive(false);
    // Playing on an inactive object has no effect beyond a warning.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Logs().Contains("cannot play while it is inactive", engine::LogLevel::Warning));
    // A volume above the range is clamped to 1.
    engine::AudioListener::SetVolume(2);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1);
}

// A paused application is silent: every source keeps its clip and place and
// goes on from there when the application comes back, nothing restarted.
TEST_F(MotionComponents, AnApplicationPauseHoldsEverySourceWhereItIs) {
    engine::AudioPlayback::SetClipLength("Theme", 4.0f);
    engine::AudioPlayback::SetClipLength("Chime", 1.0f);
    GameObject* go = GameObject::Create("Player");
    auto* music = go->AddComponent<engine::AudioSource>();
    music->SetClip("Theme");
    music->SetLoop(true);
    music->Play();
    auto* chime = go->AddComponent<engine::AudioSource>();
    chime->SetClip("Chime");
    chime->Play();
    Tick(0.5);
    // Both places are noted just before the pause, so the later comparisons do not depend on how
    // ticks are split into frames.
    const float musicAt = music->GetTime();
    const float chimeAt = chime->GetTime();
    // Makes sure that the chime is truly under way; a sound that never advanced would also seem to
    // hold its place.
    ASSERT_GT(chimeAt, 0.4f);

    engine::Application::SetPaused(true);
    EXPECT_TRUE(engine::AudioPlayback::DevicePaused());
    Tick(10);  // longer than either clip
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(chime->IsPlaying());
    EXPECT_FLOAT_EQ(music->GetTime(), musicAt);
    EXPECT_FLOAT_EQ(chime->GetTime(), chimeAt);

    engine::Application::SetPaused(false);
    EXPECT_FALSE(engine::AudioPlayback::DevicePaused());
    // The chime stands near 0.75 s of its 1 s after this tick and runs out during the next one,
    // which shows that the 10 s of pause were not counted.
    Tick(0.25);
    EXPECT_NEAR(music->GetTime(), musicAt + 0.25f, 0.02f);
    EXPECT_TRUE(chime->IsPlaying());
    Tick(0.5);
    EXPECT_FALSE(chime->IsPlaying());  // its last half second played after the pause
    EXPECT_TRUE(music->IsPlaying());

    using Kind = engine::AudioPlayRecord::Kind;
    std::vector<Kind> kinds;
    for (const auto& r : engine::AudioPlayback::Records()) kinds.push_back(r.kind);
    // The pause is recorded once for the device, not once for each source, and no further Play
    // follows the resume. The chime's natural end leaves no entry.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Play, Kind::DevicePause, Kind::DeviceResume}));
    EXPECT_EQ(engine::AudioPlayback::PlayCount("Theme"), 1u);
}

TEST_F(MotionComponents, RenderersShareMaterialsUntilOneChangesItsOwn) {
    auto wrong = std::make_shared<engine::Material>("Wrong", engine::Color::Red());
    engine::Material::Register(wrong);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<engine::MeshRenderer>();
    auto* rb = b->AddComponent<engine::MeshRenderer>();
    // Both renderers get the same two materials. "Outline" was never registered, so Find logs an
    // error, yet slot 0 still holds a material that can be used below.
    for (auto* r : {ra, rb})
        r->SetSharedMaterials({engine::Material::Find("Outline"), engine::Material::Find("Wrong")});
    EXPECT_TRUE(Logs().Contains("Material \"Outline\" not found", engine::LogLevel::Error));
    EXPECT_EQ(ra->GetSharedMaterial(1), wrong);

    // The same name must give the same id each time. The colour is then set by id and read back by
    // name, so both must lead to the same property.
    const int outline = engine::Material::PropertyToID("_OutlineColorVertex");
    EXPECT_EQ(engine::Material::PropertyToID("_OutlineColorVertex"), outline);
    // GetMaterial gives the renderer a copy of its own, so the change does not reach the material
    // that the other renderer shares. Code that means to change all users must go through the
    // shared material instead.
    ra->GetMaterial(0)->SetColor(outline, engine::Color(0.18f, 0.18f, 0.25f));
    EXPECT_FLOAT_EQ(ra->GetMaterial(0)->GetColor("_OutlineColorVertex").b, 0.25f);
    EXPECT_FALSE(rb->GetSharedMaterial(0)->HasProperty("_OutlineColorVertex"));
    ra->GetMaterial(1)->SetFloat("_Timer", 3.5f);
    // The registered material never had this property set; reading an unset float answers 0.
    EXPECT_FLOAT_EQ(wrong->GetFloat("_Timer"), 0);
    EXPECT_EQ(ra->GetColor(), engine::Color::White());  // its outline copy is white

    // A slot beyond the two assigned gives null and an error in the log, so callers must check the
    // answer.
    EXPECT_EQ(ra->GetMaterial(5), nullptr);
    EXPECT_TRUE(Logs().Contains("no material in slot 5", engine::LogLevel::Error));
    // An unknown sorting layer name is not stored; the renderer reports "Default".
    ra->SetSortingLayerName("Nowhere");
    EXPECT_EQ(ra->GetSortingLayerName(), "Default");
    ra->SetEnabled(false);
    EXPECT_FALSE(ra->IsVisible());
    EXPECT_TRUE(rb->IsVisible());
}

TEST_F(MotionComponents, EveryTypeRoundTripsThroughTheFactory) {
    struct Case {
        const char* type;
        const char* data;
    };
    // The fractions are sums of powers of two, such as 0.375 and 0.125, so they survive storage in
    // a float and compare equal afterwards. A value like 0.1 would come back slightly different.
    // Nested objects are compared whole, so they must list each key that Serialize writes.
    const Case cases[] = {
        {"Animator", R"({"controller": {"states": [{"name": "Idle"}]}, "speed": 0.5, "updateMode": "UnscaledTime"})"},
        {"Animation", R"({"clip": "Pop", "clips": [{"name": "Pop", "length": 0.375, "loop": false,
                         "events": [{"time": 0.125, "function": "PlayAudio", "string": "Pop"}]}], "playAutomatically": false})"},
        {"ParticleSystem", R"({"duration": 2, "loop": false, "playOnAwake": false, "emissionRate": 30,
                              "emissionEnabled": true, "startLifetime": 1.5, "maxParticles": 50, "startColor": [1, 0, 0, 1]})"},
        {"TrailRenderer", R"({"emitting": false, "time": 0.25, "width": 0.5, "color": [0, 1, 0, 1]})"},
        {"AudioSource", R"({"clip": "Music", "volume": 0.5, "pitch": 1, "loop": true, "mute": false,
                           "playOnAwake": false, "time": 0})"},
        {"AudioListener", R"({})"},
        {"MeshRenderer", R"({"materials": [{"name": "Body", "color": [0.5, 0.5, 0.5, 1], "floats": {"_Timer": 1}}],
                            "sortingLayer": "UI", "sortingOrder": 3, "shape": "Seat", "size": [1, 2, 1]})"},
        {"SpriteRenderer", R"({"sprite": "Glow", "color": [1, 1, 0, 0.5], "size": [2, 2], "flipX": true,
                              "flipY": false, "sortingLayer": "Default", "sortingOrder": -1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(engine::ComponentFactory::IsRegistered(c.type));
        const auto data = nlohmann::json::parse(c.data);
        GameObject* first = GameObject::Create("First");
        engine::Component* made = engine::ComponentFactory::Create(*first, c.type, data);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(engine::ComponentFactory::TypeNameOf(*made), c.type);
        nlohmann::json out = nlohmann::json::object();
        made->Serialize(out);
        // Only the keys given in the table are compared, so a component may write more. A key it
        // failed to write reads as null here and fails the comparison.
        for (const auto& [key, value] : data.items()) EXPECT_EQ(out[key], value) << key;

        GameObject* second = GameObject::Create("Second");
        engine::Component* again = engine::ComponentFactory::Create(*second, c.type, out);
        ASSERT_NE(again, nullptr);
        nlohmann::json twice = nlohmann::json::object();
        again->Serialize(twice);
        // The second pass compares the complete output, which also covers fields the table leaves
        // out; for AudioListener, whose data is empty, it is the only comparison.
        EXPECT_EQ(twice, out);
    }
    // Bad data could be reported and then replaced by a default, so the log has to be free of
    // errors as well.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
}

}  // namespace
