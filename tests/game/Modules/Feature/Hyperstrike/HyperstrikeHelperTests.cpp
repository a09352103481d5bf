/*
 * Plays short histories of wins and losses against the Hyper Strike helper and checks the streak,
 * the active state, the warnings, the offered screens and the list of screens a level start asks
 * for. The fixture sets the config and level index, and most tests then either set the streak
 * directly or build it through Play, which turns letters into game events. The streak outlives a
 * Play call, so the order of calls within a test matters. Config and level index are changed
 * between plays too, and the next event has to follow the new values.
 */
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/UI/IntroScreens.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "tests/game/Modules/Feature/MultiplierTestConfig.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
using H = HyperstrikeHelper;

// Hyper Strike on from level 20 with a target of 5, the level index past it.
class HyperstrikeHelperTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        H::Initialize();
        config.Install();
        config.Set(ConfigKey::HyperstrikeEnabled, "true");
        config.Set(ConfigKey::HyperstrikeOpenLevel, "20");
        config.Set(ConfigKey::HyperstrikeTargetStreak, "5");
        LevelHelper::SetLevelIndex(30);
    }
    static void Trigger(GameEventType type) { GameEventHubHelper::TriggerEvent(type, nullptr, std::nullopt); }
    // W win, R retry, Q quit, E end-game offer rejected, F failed level, U
    // end-game offer used, K the run killed inside a level.
    static void Play(const std::string& events) {
        for (const char e : events) switch (e) {
                case 'W': Trigger(GameEventType::LevelSuccess); break;
                case 'R': Trigger(GameEventType::LevelRetry); break;
                case 'Q': Trigger(GameEventType::Quit); break;
                case 'E': Trigger(GameEventType::EndGameOfferRejected); break;
                case 'F': Trigger(GameEventType::LevelFail); break;
                case 'U': Trigger(GameEventType::EndGameOfferUsed); break;
                // Unlike the other letters this one raises no hub event: the helper is told of the
                // killed run by a direct call.
                case 'K': H::OnGameOpenAfterInGameKill(GameType::Normal); break;
                // FAIL returns from Play at once, so the letters after an unknown one are not
                // played, while the calling test runs on with a failure recorded.
                default: FAIL() << "unknown event " << e;
            }
    }
    // The result points into the list passed in, so it is valid only as long as that list is. It
    // is null when no entry has the type, which a caller has to check before use.
    static const FailWarningHelper::WarningEntry* Entry(const std::vector<FailWarningHelper::WarningEntry>& list) {
        for (const auto& e : list)
            if (e.type == "Hyperstrike") return &e;
        return nullptr;
    }
    test::MultiplierTestConfig config;
};

// A loss costs the streak only once it has reached the target of 5. From 3, "RQEKW" keeps 3
// through four losses and the win makes 4. From 5, "RWWWW" drops to 0 at the retry and climbs back
// to 4, one short of active.
TEST_F(HyperstrikeHelperTest, WinsCountInTotalAndOnlyALossWhileActiveResets) {
    struct Case {
        const char* name;
        int streak;
        const char* events;
        int expected;
        bool active;
    };
    const Case cases[] = {
        {"four wins, a retry, one win: active", 0, "WWWWRW", 5, true},
        {"losses before the target take no win away", 3, "RQEKW", 4, false},
        {"active: a retry ends it", 5, "R", 0, false},
        {"active: a quit ends it", 7, "Q", 0, false},
        {"active: the offer rejected ends it", 5, "E", 0, false},
        {"active: a failed level alone and a used offer keep it", 5, "FUF", 5, true},
        {"active: a run killed in a level ends it", 6, "K", 0, false},
        {"wins go on counting past the target", 5, "WW", 7, true},
        {"after an ended activation the count starts again", 5, "RWWWW", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The streak carries over from the case before, so each case has to set its own start.
        H::SetHyperstrikeCurrentStreakSR(c.streak);
        Play(c.events);
        EXPECT_EQ(H::CurrentStreak(), c.expected);
        EXPECT_EQ(H::IsHyperstrikeActive(), c.active);
        EXPECT_EQ(H::ShouldShowFailWarning(), c.active);
    }
}

// The open level itself counts as open: two wins at index 19 add nothing, and the first win at 20
// gives 1. Wins made while closed are not credited later, and switching the feature off freezes
// the streak at 1 instead of clearing it.
TEST_F(HyperstrikeHelperTest, WinsCountOnlyWhileOpenAtTheLevelIndexOfTheMoment) {
    LevelHelper::SetLevelIndex(19);
    Play("WW");
    EXPECT_EQ(H::CurrentStreak(), 0);
    LevelHelper::SetLevelIndex(20);
    Play("W");
    EXPECT_EQ(H::CurrentStreak(), 1);
    config.Set(ConfigKey::HyperstrikeEnabled, "false");
    Play("WW");
    EXPECT_EQ(H::CurrentStreak(), 1);
}

TEST_F(HyperstrikeHelperTest, ATargetBelowOneReadsAsOneAndIsLoggedOnce) {
    for (const char* bad : {"0", "-3"}) {
        SCOPED_TRACE(bad);
        config.Set(ConfigKey::HyperstrikeTargetStreak, bad);
        Logs().Clear();
        // The pass before ends with a streak of 1, which already meets a target of 1, so without
        // this reset the second value would start out active.
        H::ResetProgress();
        // Not active from the start, as a target of 0 would have it.
        EXPECT_FALSE(H::IsHyperstrikeActive());
        EXPECT_EQ(H::TargetStreak(), 1);
        EXPECT_FALSE(H::ShouldShowActivationScreenFlow());
        Play("W");
        EXPECT_TRUE(H::IsHyperstrikeActive());
        EXPECT_TRUE(H::ShouldShowActivationScreenFlow());
        EXPECT_TRUE(
            Logs().Contains(std::string("HyperstrikeTargetStreak ") + bad + " is below 1", engine::LogLevel::Error));
        // The target is consulted several times above, yet one error is expected for each bad
        // value; -3 has to be logged again although 0 already was.
        EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 1u);
    }
}

// The warnings follow the streak and not IsOpen, because a quit still takes a streak of 5 to 0
// with the feature off. Once it is gone there is nothing left to lose, and the check turns false.
TEST_F(HyperstrikeHelperTest, ASwitchedOffHyperStrikeStillWarnsWhileALossWouldStillResetIt) {
    const auto* fail = Entry(FailWarningHelper::FailWarningChecks());
    const auto* quit = Entry(FailWarningHelper::QuitWarningChecks());
    ASSERT_NE(fail, nullptr);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(fail->name, "Hyper Strike");
    EXPECT_EQ(fail->priority, 50);
    EXPECT_EQ(quit->priority, 50);
    EXPECT_FALSE(fail->checkFunc());

    H::SetHyperstrikeCurrentStreakSR(5);
    config.Set(ConfigKey::HyperstrikeEnabled, "false");
    EXPECT_FALSE(H::IsOpen());
    EXPECT_TRUE(fail->checkFunc());
    EXPECT_TRUE(quit->checkFunc());
    // The end-game offer finds its template, the quit screen names it.
    int index = 0;
    std::string prefab;
    bool found = false;
    // The loop body never touches index, so the call itself has to move it on and return false
    // after the last warning; found keeps a match from any round.
    while (FailWarningHelper::FailWarningExists(index, prefab))
        found = found || prefab.find("Hyperstrike") != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_NE(FailWarningHelper::GetQuitWarningString().find("Hyper Strike"), std::string::npos);
    Play("Q");
    EXPECT_EQ(H::CurrentStreak(), 0);
    EXPECT_FALSE(fail->checkFunc());
}

// A true answer from ShouldShowScreenFlow uses the permission up, so an extra call between these
// expectations would change the later ones. A false answer while closed uses up nothing.
TEST_F(HyperstrikeHelperTest, TheInformationScreenIsOfferedOncePerRunAndAgainAfterALostActivation) {
    // Not open: not offered, and the permission stays for later.
    config.Set(ConfigKey::HyperstrikeEnabled, "false");
    EXPECT_FALSE(H::ShouldShowScreenFlow());
    config.Set(ConfigKey::HyperstrikeEnabled, "true");
    EXPECT_TRUE(H::ShouldShowScreenFlow());
    EXPECT_FALSE(H::ShouldShowScreenFlow()) << "asked once";

    // A lost activation offers it again, unless a counted win comes first.
    H::SetHyperstrikeCurrentStreakSR(5);
    Play("R");
    Play("W");
    EXPECT_FALSE(H::ShouldShowScreenFlow());
    H::SetHyperstrikeCurrentStreakSR(5);
    Play("Q");
    EXPECT_TRUE(H::ShouldShowScreenFlow());
    // A killed run ends it without offering the screen.
    H::SetHyperstrikeCurrentStreakSR(5);
    Play("K");
    EXPECT_EQ(H::CurrentStreak(), 0);
    EXPECT_FALSE(H::ShouldShowScreenFlow());
}

TEST_F(HyperstrikeHelperTest, ProgressAnimationAndActivationScreenByStreak) {
    struct Case {
        int streak;
        bool animation, activation;
    };
    // With a target of 5, progress is animated from 1 to 5, while the activation screen comes at
    // exactly 5. A streak of 6 shows neither, so wins past the target do not announce the
    // activation again.
    const Case cases[] = {{0, false, false}, {1, true, false}, {4, true, false}, {5, true, true}, {6, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        H::SetHyperstrikeCurrentStreakSR(c.streak);
        EXPECT_EQ(H::ShouldPlayProgressAnimation(), c.animation);
        EXPECT_EQ(H::ShouldShowActivationScreenFlow(), c.activation);
    }
}

TEST_F(HyperstrikeHelperTest, AnActiveHyperStrikeAsksTheLevelForItsInLevelScreen) {
    ParameterDictionary start;
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, start, std::nullopt, std::nullopt, false);
    // Without an active streak the key must be missing altogether, not present with an empty list.
    EXPECT_FALSE(start.ContainsKey("IntroScreens"));
    H::SetHyperstrikeCurrentStreakSR(5);
    // Another feature's request already in the list stays first.
    ParameterDictionary withOther;
    IntroScreens::Add(withOther, ScreenType::HyperChargeInGameScreen);
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, withOther, std::nullopt, std::nullopt, false);
    EXPECT_EQ(IntroScreens::Get(withOther),
              (std::vector<ScreenType>{ScreenType::HyperChargeInGameScreen, ScreenType::HyperstrikeIngameScreen}));
    // Pins the number behind the enum value, so inserting or reordering screen types ahead of it
    // fails here.
    EXPECT_EQ(static_cast<int>(IntroScreens::Get(withOther).back()), 72);
}

}  // namespace
}  // namespace quorlin
