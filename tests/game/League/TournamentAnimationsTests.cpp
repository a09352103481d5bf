/*
 * Checks when the league overview and the tournament intro change what they show, measured against
 * their animations. The fixture switches the tournaments on by configuration; a test then brings
 * the ladder into the wanted state, opens a screen from its template, calls Prepare and moves time
 * to just before and just after the expected moment. Animator states and visibility are read by
 * object path.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/UI/LeagueRankScreen.h"
#include "game/League/UI/TournamentIntroScreen.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

class TournamentAnimationsTest : public test::QuietFirstSceneTest {
protected:
    void SetUp() override {
        QuietFirstSceneTest::SetUp();
        ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
            switch (key) {
                case ConfigKey::Tournament1Enabled:
                case ConfigKey::Tournament2Enabled: return "true";
                case ConfigKey::TournamentOpenLevel: return "10";
                // Other keys stay with the remaining configuration sources.
                default: return std::nullopt;
            }
        });
        // Values read during the base set-up may be cached, so the cache is emptied once the
        // provider is in place. Level 30 then lies well above the open level of 10.
        ConfigCacheSystem::Clear();
        LevelHelper::SetLevelIndex(30);
    }
    template <class T>
    static T* Open(const std::string& path) {
        engine::GameObject* object = engine::Templates::Instantiate(path);
        // A function that returns a value cannot use the fatal assertions, so this one just
        // reports, and the callers assert on the pointer.
        EXPECT_TRUE(object) << path;
        return object ? object->GetComponent<T>() : nullptr;
    }
    // A missing object counts as not shown. The object's own flag is read, so a hidden parent
    // makes no difference.
    static bool Shown(const engine::Component& screen, const std::string& path) {
        engine::Transform* t = screen.GetTransform()->Find(path);
        return t && t->GetGameObject()->ActiveSelf();
    }
    // Gives a readable text instead of a null pointer when the object or its animator is missing,
    // so a comparison fails with a clear message.
    static std::string State(const engine::Component& screen, const std::string& path) {
        engine::Transform* t = screen.GetTransform()->Find(path);
        auto* animator = t ? t->GetGameObject()->GetComponent<engine::Animator>() : nullptr;
        return animator ? animator->GetCurrentStateName() : "no animator";
    }
};

// The league overview's Continue area shows when the current league's item
// animation ends, as its clip tells: a rise takes 1.2 s, the info view's
// steady state 0.8 s; the other items idle.
TEST_F(TournamentAnimationsTest, TheLeagueOverviewWaitsForItsLeagueItemsAnimation) {
    struct Case {
        bool fromInfo;
        LeagueType before;
        const char* state;
        double length;
    };
    // The current league is Gold in all three: coming from Silver is a rise, from Platinum a fall,
    // and the info view ignores the Silver before it and plays the steady state.
    for (const Case c :
         {Case{false, LeagueType::Silver, "RankUp", 1.2}, Case{false, LeagueType::Platinum, "RankDown", 1.0},
          Case{true, LeagueType::Silver, "RankStabil", 0.8}}) {
        SCOPED_TRACE(c.state);
        ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
        // The leagues are forced after the start, so that starting the tournament cannot overwrite
        // them.
        LeagueHelper::ForceSetLeagueType(LeagueType::Gold);
        LeagueHelper::ForceSetPrevLeagueType(c.before);
        auto* screen = Open<LeagueRankScreen>("Screens/LeagueRankScreen");
        ASSERT_TRUE(screen);
        auto parameters = std::make_shared<LeagueRankScreen::LeagueRankScreenParameters>();
        parameters->isFromInfo = c.fromInfo;
        screen->Prepare(parameters);
        EXPECT_EQ(State(*screen, "Leagues/Gold"), c.state);
        EXPECT_EQ(State(*screen, "Leagues/Silver"), "RankIdle");
        if (!c.fromInfo) {
            EXPECT_FALSE(Shown(*screen, "ContinueArea"));
        }
        // Looks 0.1 s before and 0.1 s after the end of the clip: for the rise, still hidden at
        // 1.1 s and shown at 1.3 s.
        Tick(c.length - 0.1);
        if (!c.fromInfo) {
            EXPECT_FALSE(Shown(*screen, "ContinueArea"));
        }
        Tick(0.2);
        EXPECT_TRUE(Shown(*screen, "ContinueArea"));
        // Removed at once, so that the next round does not run beside the old screen.
        engine::GameObject::DestroyImmediate(screen->GetGameObject());
    }
}

// An item that cannot animate (its object hidden) does not hold the player:
// the Continue area comes a second after its clip's length.
TEST_F(TournamentAnimationsTest, AHiddenLeagueItemStillLetsThePlayerOn) {
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    LeagueHelper::ForceSetLeagueType(LeagueType::Gold);
    LeagueHelper::ForceSetPrevLeagueType(LeagueType::Silver);
    auto* screen = Open<LeagueRankScreen>("Screens/LeagueRankScreen");
    ASSERT_TRUE(screen);
    screen->Prepare(std::make_shared<LeagueRankScreen::LeagueRankScreenParameters>());
    // Hidden after Prepare, so the screen is already waiting for this item.
    screen->GetTransform()->Find("Leagues/Gold")->GetGameObject()->SetActive(false);
    // The rise takes 1.2 s and the extra second makes 2.2 s: hidden at 2.0 s, shown at 2.3 s.
    Tick(2.0);
    EXPECT_FALSE(Shown(*screen, "ContinueArea"));
    Tick(0.3);
    EXPECT_TRUE(Shown(*screen, "ContinueArea"));
}

// The intro's plates: done tiers play their completed state, later ones the
// disabled one, and the player's tier turns active half a second before the
// fill ends, then idles active.
TEST_F(TournamentAnimationsTest, TheIntroPlatesPlayTheStateOfTheirTier) {
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    // Enough trophies to win the Starter. One second past its hour it is ended and the next tier
    // started, which leaves one done, one current and one later tier for the three plates.
    LeagueHelper::ForceSetLeagueTotalProgress(1000);
    engine::Clock::AdvanceManualUtc(3601);
    TournamentHelper::EndTournamentIfNeeded();
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(false));
    ASSERT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament2);
    auto* intro = Open<TournamentIntroScreen>("Screens/TournamentIntroScreen");
    ASSERT_TRUE(intro);
    auto parameters = std::make_shared<TournamentIntroScreenParameters>();
    parameters->IsFromInfo = true;
    intro->Prepare(parameters);
    EXPECT_EQ(State(*intro, "Plates/Starter"), "Tournament_Completed");
    EXPECT_EQ(State(*intro, "Plates/Trophy"), "TournamentPlatesDisabled");
    EXPECT_EQ(State(*intro, "Plates/Rookie"), "TournamentPlateIdle");
    EXPECT_FALSE(Shown(*intro, "Plates/Rookie/You"));
    // 0.05 s past the moment at which the plate turns active. The 0.7 s further down end 0.25 s
    // after the fill.
    Tick(intro->fillDuration - 0.5 + 0.05);
    EXPECT_EQ(State(*intro, "Plates/Rookie"), "Tournament_Active");
    EXPECT_TRUE(Shown(*intro, "Plates/Rookie/You"));
    Tick(0.7);
    EXPECT_EQ(State(*intro, "Plates/Rookie"), "Tournament_ActiveIdle");
}

}  // namespace
}  // namespace quorlin
