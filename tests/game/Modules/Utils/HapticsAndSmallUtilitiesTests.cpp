/*
 * Checks haptic playback, swipe detection and small helpers for directions, dictionaries and the
 * framework check. The haptic test plays types through HapticManager and reads back what
 * sdk::Vibration recorded, so the persisted switch and the motor are judged by the calls that got
 * through. The swipe test feeds pointer events straight into a UISwipeDetector and gathers its
 * four events as words in one list, which shows direction and count together. The last test needs
 * no fixture, since it compares the results of static calls on fixed values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "game/Modules/UI/UISwipeDetector.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DictionaryExtension.h"
#include "game/Modules/Utils/DirectionExtension.h"
#include "game/Modules/Utils/FrameworkChecker.h"
#include "game/Modules/Utils/HapticManager.h"
#include "sdk/Vibration/Vibration.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

using Pattern = sdk::Vibration::Pattern;

class HapticsTest : public test::AppFixture {};

TEST_F(HapticsTest, EachTypePlaysItsPatternWhileTheSwitchIsOnAndAMotorExists) {
    // Eleven types are played but ten patterns are expected, since None adds no entry. The vectors
    // are compared element by element, so the order counts too.
    const std::vector<Pattern> expected{
        Pattern::LightImpact, Pattern::HeavyImpact, Pattern::MediumImpact, Pattern::Selection,  Pattern::Success,
        Pattern::Warning,     Pattern::Failure,     Pattern::RigidImpact,  Pattern::SoftImpact,
        Pattern::LightImpact,  // any other value (12)
    };
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) HapticManager::Play(static_cast<HapticType>(type));
    EXPECT_EQ(sdk::Vibration::Played(), expected);  // None vibrates nothing

    // Emptying the record first lets the one check at the end cover both refusals: switch off,
    // then no motor.
    sdk::Vibration::Clear();
    PersistenceManager::Set(HapticManager::PersistedTypes::HapticsEnabled, false);
    HapticManager::Play(HapticType::Success);
    // The switch goes back on before the motor is taken away, so the second refusal can come only
    // from the missing support.
    PersistenceManager::Set(HapticManager::PersistedTypes::HapticsEnabled, true);
    sdk::Vibration::SetSupported(false);
    EXPECT_FALSE(HapticManager::IsSupported());
    HapticManager::Play(HapticType::Success);
    EXPECT_TRUE(sdk::Vibration::Played().empty());
}

class SwipeTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The width must be set before the frame that starts the detector: a tenth of 1080 gives
        // the 108 pixels the test relies on.
        engine::Screen::SetResolution(1080, 1920);
        swipe = engine::GameObject::CreateWithRect("Swipe")->AddComponent<UISwipeDetector>();
        handles.push_back(swipe->OnSwipeLeft.Subscribe([this] { seen.push_back("left"); }));
        handles.push_back(swipe->OnSwipeRight.Subscribe([this] { seen.push_back("right"); }));
        handles.push_back(swipe->OnSwipeUp.Subscribe([this] { seen.push_back("up"); }));
        handles.push_back(swipe->OnSwipeDown.Subscribe([this] { seen.push_back("down"); }));
        TickFrames(1);  // the threshold is taken when it starts
    }
    static engine::PointerEventData At(float x, float y) {
        engine::PointerEventData data;
        data.position = {x, y};
        return data;
    }
    UISwipeDetector* swipe = nullptr;
    std::vector<engine::Event<>::Handle> handles;
    std::vector<std::string> seen;
};

TEST_F(SwipeTest, OneSwipePerTouchByTheDominantAxisPastATenthOfTheWidth) {
    EXPECT_FLOAT_EQ(swipe->SwipeThreshold(), 108);
    struct Case {
        float dx, dy;
        std::vector<std::string> seen;
    };
    // A positive dx reports left and a positive dy reports down. In {100, -90} neither axis passes
    // 108 alone, but the straight line is about 134.5 long, so it counts, and the larger x part
    // makes it left.
    const Case cases[] = {
        {50, 0, {}},        {108, 0, {}},  // not longer than the threshold
        {120, 0, {"left"}}, {-120, 0, {"right"}}, {0, 120, {"down"}},
        {0, -120, {"up"}},  {100, -90, {"left"}}, {90, 90, {"down"}},  // a tie goes to the vertical axis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        seen.clear();
        swipe->OnPointerDown(At(500, 900));
        swipe->OnDrag(At(500 + c.dx, 900 + c.dy));
        // After a swipe, dragging on in the same touch raises nothing more.
        const float further = c.seen.empty() ? 1 : 3;
        // A swipe of 120 is dragged on to 360, far enough for more swipes if the touch allowed
        // them. The cases without a swipe repeat the same point, because tripling 50 to 150 would
        // pass the threshold.
        swipe->OnDrag(At(500 + further * c.dx, 900 + further * c.dy));
        swipe->OnPointerUp(At(500 + further * c.dx, 900 + further * c.dy));
        EXPECT_EQ(seen, c.seen);
    }
    // Without the need for a new press, every long enough movement counts.
    swipe->shouldPointerDownBeforeSwipe = false;
    seen.clear();
    swipe->OnPointerDown(At(500, 900));
    swipe->OnDrag(At(650, 900));
    // This point is only 50 from the last one but 200 from the press, so the second "left" shows
    // that distance is still measured from the press.
    swipe->OnDrag(At(700, 900));
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "left"}));
}

TEST(SmallUtilitiesTest, DirectionsDictionariesAndTheFrameworkCheck) {
    struct Turn {
        Direction from;
        int amount;
        Direction to;
    };
    // Amounts are eighths of a turn and wrap both ways: 16 is two full turns, and -9 from Up ends
    // where -1 does, at UpLeft.
    const Turn turns[] = {
        {Direction::Left, 3, Direction::UpRight}, {Direction::Up, -1, Direction::UpLeft},
        {Direction::UpLeft, 1, Direction::Up},    {Direction::Down, 16, Direction::Down},
        {Direction::Up, -9, Direction::UpLeft},
    };
    for (const Turn& t : turns) EXPECT_EQ(DirectionExtension::Rotate(t.from, t.amount), t.to);
    EXPECT_FLOAT_EQ(DirectionExtension::ToEuler(Direction::DownLeft), 225);

    const StringDictionary consents{{"Firebase", "True"}, {"AppLovin", "False"}};
    const StringDictionary empty;
    EXPECT_EQ(DictionaryExtension::DictionaryToJson(nullptr), "{}");
    // The keys are not in alphabetical order, so this text also requires the dictionary to keep
    // the order in which entries were given.
    EXPECT_EQ(DictionaryExtension::DictionaryToJson(&consents), R"({"Firebase":"True","AppLovin":"False"})");
    EXPECT_EQ(DictionaryExtension::DictionaryToJson(&consents, true),
              "{\n    \"Firebase\": \"True\",\n    \"AppLovin\": \"False\"\n}");
    EXPECT_EQ(DictionaryExtension::DictionaryToString(&consents), "Firebase:True, AppLovin:False");
    // The second argument parts the entries and the third parts key from value.
    EXPECT_EQ(DictionaryExtension::DictionaryToString(&consents, ";", "="), "Firebase=True;AppLovin=False");
    EXPECT_EQ(DictionaryExtension::DictionaryToString(&empty), "");
    EXPECT_EQ(DictionaryExtension::DictionaryToString(nullptr), "");

    EXPECT_FALSE(FrameworkChecker::IsInFramework());
}

}  // namespace
}  // namespace quorlin
