/*
 * Builds a real game scene with the Hyper Strike gun in it and follows the gun from counted moves
 * to a fired shot. Moves arrive either as taps that walk a passenger or as bare move events; six
 * of them complete a combo, which queues a normal shot or a lucky strike. Ticking the clock then
 * plays the queue through the gun's animator, and the tests watch the states, shots, camera shakes
 * and bars on the way. Config, level index and streak have to be set before Play builds the scene.
 * The last test checks the aim angle alone, with no scene.
 */
#include "game/Modules/Feature/Hyperstrike/HyperstrikeIngame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/GameScenes.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "tests/game/Modules/Feature/MultiplierTestConfig.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BoardHost.h"
#include "tests/support/ShippedStart.h"

namespace quorlin {
namespace {
using H = HyperstrikeHelper;
using Cell = Level::GridPos;

// A level of the game scene, built as the Game scene builds it, with Hyper
// Strike switched on (from level 20, a target of 5) and played by taps on
// the manual clock.
class HyperstrikeIngameTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The shipped start comes before the test config, so the test's values are applied on top
        // of it. If it fails, the assertion leaves SetUp here and the test body is not run.
        ASSERT_NE(test::StartWithShippedConfiguration([this] { TickFrames(1); }), nullptr);
        config.Install();
        config.Set(ConfigKey::HyperstrikeEnabled, "true");
        config.Set(ConfigKey::HyperstrikeOpenLevel, "20");
        config.Set(ConfigKey::HyperstrikeTargetStreak, "5");
        LevelHelper::SetLevelIndex(25);
        // No lucky strike unless a test asks for one.
        H::SetHyperstrikeLuckyStrikeRatioSR(-1);
    }

    // One passenger far from its seat, with room to walk to and fro; and
    // three others seated already, to be shot at.
    HyperstrikeIngame* Play(int streak) {
        // Streak, tutorial flag and level text are put in place before BuildGame, since the scene
        // starts from them.
        H::SetHyperstrikeCurrentStreakSR(streak);
        PersistenceManagerOld::SetTutorialShown(1);
        // Each pair holds where a passenger stands and then its seat. The walker stands at row 2,
        // column 0 with its seat at row 0, column 0; the other three have both cells equal, so
        // they are seated from the start.
        LevelAddressableHelper::SetLevelDataString(test::LevelText(
            {"S.SSS", ".....", "....."}, {{{2, 0}, {0, 0}}, {{0, 2}, {0, 2}}, {{0, 3}, {0, 3}}, {{0, 4}, {0, 4}}},
            R"({"moveCount": 40})"));
        GameScenes::BuildGame();
        TickFrames(1);
        // The argument includes inactive objects, which the switched-off test relies on: its gun
        // is hidden but still has to be found.
        return engine::GameObject::FindObjectOfType<HyperstrikeIngame>(true);
    }
    void Tap(Cell cell) {
        test::TapCell(*GameManager::instance()->Board(), cell, [this] { TickFrames(1); });
    }
    // The walker to the far end of its row and back, as many walks as asked.
    void Walks(int count) {
        // Even rounds go right and odd ones come back, so a call must begin with the walker at
        // column 0. After an odd count it is left at column 4, which is why the shot test taps its
        // sixth walk from there.
        for (int i = 0; i < count; ++i) {
            const bool out = i % 2 == 0;
            Tap(out ? Cell{2, 0} : Cell{2, 4});
            Tap(out ? Cell{2, 4} : Cell{2, 0});
            // Two seconds let the walk finish before the next tap, and stay well below the ten
            // after which the combo would drain.
            Tick(2.0);
        }
    }
    // Raises the move event without walking anyone, for tests that care about the combo and not
    // about the board.
    static void Move() { GameEventHubHelper::TriggerEvent(GameEventType::OnMoveMade, nullptr, std::nullopt); }
    static engine::Animator* GunAnimator(HyperstrikeIngame& gun) {
        return gun.GetTransform()->Find("Gun")->GetComponent<engine::Animator>();
    }
    static bool Shown(HyperstrikeIngame& gun, const char* path) {
        return gun.GetTransform()->Find(path)->GetGameObject()->ActiveSelf();
    }

    test::MultiplierTestConfig config;
};

TEST_F(HyperstrikeIngameTest, SixWalksFireAShotThatShakesTheCameraAndTheComboStartsAgain) {
    HyperstrikeIngame* gun = Play(5);
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->GetGameObject()->ActiveInHierarchy());
    engine::Transform* camera = engine::Camera::Main()->GetTransform();
    const engine::Vector3 cameraAt = camera->GetPosition();

    Walks(5);
    EXPECT_EQ(gun->CurrentCombo(), 5);
    // The bar's target is the combo's share of the six moves needed. The drawn fill is compared
    // more loosely below, as it need only have come close to that target.
    EXPECT_FLOAT_EQ(gun->ComboBarTarget(), 5.0f / 6.0f);
    EXPECT_NEAR(gun->GetTransform()->Find("ComboBar")->GetComponent<engine::Image>()->GetFillAmount(), 5.0f / 6.0f,
                0.01f);
    EXPECT_EQ(gun->ShotsFired(), 0);
    EXPECT_FALSE(gun->IsAnimationPlaying());

    // The sixth walk's start fires.
    Tap({2, 4});
    Tap({2, 0});
    // The combo goes back to 0 as soon as the shot is queued, not when it is fired, so moves made
    // during the animation already count towards the next one.
    EXPECT_EQ(gun->CurrentCombo(), 0);
    EXPECT_TRUE(gun->IsAnimationPlaying());
    ASSERT_EQ(gun->Queue().size(), 1u);
    EXPECT_EQ(gun->Queue().front(), HyperstrikeType::Normal);
    bool aimed = false, shaken = false, turnedBack = false;
    // The aim, the shake and the turn back pass within these frames, so each is noted when seen; a
    // look at the end would find the gun at rest again.
    for (int frame = 0; frame < 120; ++frame) {
        TickFrames(1);
        const std::string state = GunAnimator(*gun)->GetCurrentStateName();
        aimed = aimed || state == HyperstrikeIngame::AimState;
        turnedBack = turnedBack || state == HyperstrikeIngame::AimToIdleState;
        const engine::Vector3 d = camera->GetPosition() - cameraAt;
        shaken = shaken || d.Magnitude() > 0.01f;
    }
    EXPECT_TRUE(aimed);
    EXPECT_TRUE(turnedBack);
    EXPECT_EQ(gun->ShotsFired(), 1) << "fired by the shot clip's event";
    EXPECT_EQ(gun->CameraShakes(), 1);
    EXPECT_TRUE(shaken);
    EXPECT_FALSE(gun->IsAnimationPlaying());
    EXPECT_TRUE(gun->Queue().empty());
    EXPECT_FLOAT_EQ(camera->GetPosition().x, cameraAt.x) << "the shake ends where the camera stood";
    EXPECT_FLOAT_EQ(camera->GetPosition().y, cameraAt.y);
    EXPECT_NEAR(gun->GetTransform()->Find("Gun")->GetLocalEulerAngles().z, 0, 0.01f) << "back at rest";
    // The shot changed nothing in the puzzle: the walk went on and counted.
    EXPECT_EQ(GameManager::instance()->moveCount(), 34);
    EXPECT_FALSE(GameManager::instance()->IsLevelEnded());
}

// Each move restarts the full ten seconds. After the third move, 9.5 seconds leave 0.5 of 10, a
// fill of 0.05, and the further 0.6 passes the limit and clears the combo.
TEST_F(HyperstrikeIngameTest, TheComboDrainsAfterTenSecondsWithoutAMove) {
    HyperstrikeIngame* gun = Play(5);
    ASSERT_NE(gun, nullptr);
    Move();
    Move();
    Tick(9.5);
    EXPECT_EQ(gun->CurrentCombo(), 2);
    Move();  // refills the drain bar
    Tick(9.5);
    EXPECT_EQ(gun->CurrentCombo(), 3);
    EXPECT_NEAR(gun->GetTransform()->Find("DrainBar")->GetComponent<engine::Image>()->GetFillAmount(), 0.05f, 0.01f);
    Tick(0.6);
    EXPECT_EQ(gun->CurrentCombo(), 0);
    EXPECT_FLOAT_EQ(gun->ComboBarTarget(), 0);
}

TEST_F(HyperstrikeIngameTest, ALuckyStrikeFiresItsShotsAtDifferentPassengersOneShakeAtATime) {
    H::SetHyperstrikeLuckyStrikeRatioSR(2);  // always below
    HyperstrikeIngame* gun = Play(5);
    ASSERT_NE(gun, nullptr);
    for (int i = 0; i < 5; ++i) Move();
    EXPECT_FALSE(gun->IsLuckyStrikePending()) << "drawn at the completing move";
    Move();
    EXPECT_EQ(engine::GameObject::Find("HyperstrikeLuckyStrike") != nullptr, true);
    // A lucky strike takes one place in the queue although it fires three shots.
    ASSERT_EQ(gun->Queue().size(), 1u);
    EXPECT_EQ(gun->Queue().front(), HyperstrikeType::LuckyStrike);
    Tick(1.1);
    EXPECT_EQ(engine::GameObject::Find("HyperstrikeLuckyStrike"), nullptr) << "gone after a second";
    Tick(2);
    EXPECT_EQ(gun->ShotsFired(), 3);
    // A shot that falls while the camera is still shaking adds no shake of its own, so three shots
    // may give anything from one shake to three.
    EXPECT_GE(gun->CameraShakes(), 1);
    EXPECT_LE(gun->CameraShakes(), 3);
    EXPECT_FALSE(gun->IsAnimationPlaying());
}

TEST_F(HyperstrikeIngameTest, ACombosCompletedDuringAShotFollowsItWithoutTurningBackToRest) {
    HyperstrikeIngame* gun = Play(5);
    ASSERT_NE(gun, nullptr);
    for (int i = 0; i < 6; ++i) Move();
    ASSERT_TRUE(gun->IsAnimationPlaying());
    // A few frames in, the first shot is still playing, so the next six moves must add a second
    // entry behind it instead of starting over.
    TickFrames(3);
    for (int i = 0; i < 6; ++i) Move();
    EXPECT_EQ(gun->Queue().size(), 2u);
    int turnsBack = 0;
    std::string last;
    for (int frame = 0; frame < 240; ++frame) {
        TickFrames(1);
        const std::string state = GunAnimator(*gun)->GetCurrentStateName();
        // Counts entries into the state, not frames spent in it: a turn back that lasts ten frames
        // still adds one.
        if (state != last && state == HyperstrikeIngame::AimToIdleState) ++turnsBack;
        last = state;
    }
    EXPECT_EQ(gun->ShotsFired(), 2);
    EXPECT_EQ(turnsBack, 1) << "only after the last queued shot";
    EXPECT_TRUE(gun->Queue().empty());
    EXPECT_FALSE(gun->IsAnimationPlaying());
}

// Each case breaks one condition: at index 25 the feature is open but a streak of 4 misses the
// target of 5, and index 12 is below the open level of 20. The shown field is the path of the
// child object that should then be visible.
struct LockedCase {
    const char* name;
    int levelIndex;
    const char* shown;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LockedCase; without it a failure would print the case as raw bytes.
void PrintTo(const LockedCase& c, std::ostream* os) { *os << c.name; }

class HyperstrikeLockedGunTest : public HyperstrikeIngameTest, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(HyperstrikeLockedGunTest, BelowTheTargetTheGunIgnoresMovesAndShowsWhy) {
    // Replaces the index of 25 from SetUp, and has to come before Play builds the scene.
    LevelHelper::SetLevelIndex(GetParam().levelIndex);
    HyperstrikeIngame* gun = Play(4);
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(Shown(*gun, GetParam().shown));
    Walks(6);
    EXPECT_EQ(gun->CurrentCombo(), 0);
    EXPECT_EQ(gun->ShotsFired(), 0);
    EXPECT_FALSE(gun->IsAnimationPlaying());
}

INSTANTIATE_TEST_SUITE_P(Hyperstrike, HyperstrikeLockedGunTest,
                         ::testing::Values(LockedCase{"OpenNotActive", 25, "NotActive"},
                                           LockedCase{"NotOpen", 12, "Locked"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HyperstrikeIngameTest, SwitchedOffTheGunHidesAndHearsNoMove) {
    config.Set(ConfigKey::HyperstrikeEnabled, "false");
    HyperstrikeIngame* gun = Play(5);
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->GetGameObject()->ActiveSelf());
    Move();
    EXPECT_EQ(gun->CurrentCombo(), 0) << "an active streak alone does not make a switched-off gun count";
}

TEST_F(HyperstrikeIngameTest, TheSpaceKeyMakesAMoveInDevelopmentBuildsOnly) {
    HyperstrikeIngame* gun = Play(5);
    ASSERT_NE(gun, nullptr);
    engine::Input::FeedKeyDown(engine::KeyCode::Space);
    TickFrames(1);
    engine::Input::FeedKeyUp(engine::KeyCode::Space);
    TickFrames(1);
    // The build kind is asked at run time, so the test holds in both: one press gives one move in
    // a development build and none elsewhere.
    EXPECT_EQ(gun->CurrentCombo(), engine::Application::IsDevelopmentBuild() ? 1 : 0);
}

// Depth plays no part in the angle, so the z values of 5 and 3 change nothing, and a vector with
// no x or y gives 0 instead of an undefined angle. Positive is anticlockwise: left lies 90 degrees
// above the angle for up, right 90 below it.
TEST(HyperstrikeAimTest, TheAimIsTheSignedTurnFromTheRestDirection) {
    EXPECT_NEAR(HyperstrikeIngame::AimAngle({HyperstrikeIngame::kRestX, HyperstrikeIngame::kRestY, 5}), 0, 1e-4);
    EXPECT_NEAR(HyperstrikeIngame::AimAngle({0, 0, 3}), 0, 1e-6) << "a zero direction in the plane";
    const float up = HyperstrikeIngame::AimAngle({0, 1, 0});
    EXPECT_NEAR(HyperstrikeIngame::AimAngle({-1, 0, 0}), up + 90, 1e-3) << "left is a quarter turn anticlockwise";
    EXPECT_NEAR(HyperstrikeIngame::AimAngle({1, 0, 0}), up - 90, 1e-3);
    EXPECT_GT(up, 0) << "straight up is left of the rest direction";
}

}  // namespace
}  // namespace quorlin
