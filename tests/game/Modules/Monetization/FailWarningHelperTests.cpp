/*
 * Checks the two lists of warnings about progress a player is about to lose, one for the end-game
 * offer and one for quitting. A test registers entries with a check and a priority number, flips
 * switches in a shared map that the checks read when called, and compares the resulting order,
 * template path, sentence or screen. The stored lists and the walk through the fail warnings go by
 * ascending number, while the quit sentence and quit templates run from the highest number down.
 * Templates are small JSON files written under a built root that the fixture sets and clears.
 */
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PointerEventData.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Monetization/EndGameOffer/QuitScreen.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

namespace fs = std::filesystem;

// The warning entries the features register, with switches for their checks.
class FailWarningTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // DataDir() comes from the base fixture, so the base is set up first. AddTemplate creates
        // the folder on demand.
        _built = DataDir() / "built";
        engine::Resources::SetBuiltRoot(_built);
    }
    void TearDown() override {
        // The root is dropped before the base goes down, so a later test does not look for
        // templates in this one's data folder.
        engine::Resources::SetBuiltRoot({});
        AppFixture::TearDown();
    }
    // A warning template of one kind ("FailWarningPrefabs/FailWarning" + type).
    void AddTemplate(const std::string& folder, const std::string& name) {
        // Existing folders are accepted, so several templates can share one. Folder and name
        // together form the path the helper reports, without the .json ending.
        fs::create_directories(_built / folder);
        std::ofstream(_built / folder / (name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "RectTransform"}]})";
    }
    // The system's six entries, each applying while its switch is on.
    void RegisterTheGamesEntries() {
        // The numbers are the priorities in the fail list and the quit list. They differ for
        // LoseLife (200000 and 0) and HyperCharge (300000 and 1), which stand behind three others
        // in the fail order but lead the quit order.
        struct Entry {
            const char *type, *name;
            int fail, quit;
        };
        const Entry entries[] = {
            {"WinStreakMultiplier", "Win Streak Multiplier", 10, 10},
            {"Hyperstrike", "Hyper Strike", 50, 50},
            {"WinStreakEvent", "Win Streak Balloons", 100000, 100000},
            {"LoseLife", "one life", 200000, 0},
            {"HyperCharge", "Hypercharge", 300000, 1},
            {"WinStreakPrebooster", "Dozevozod'e Varevav", 400000, 400000},
        };
        for (const Entry& e : entries) {
            applies[e.type] = false;
            // The check owns a copy of the type and looks its switch up on each call, so a test
            // can flip the switch after registering. It also holds this, so it must not be called
            // once the fixture object is gone.
            auto check = [this, type = std::string(e.type)] { return applies[type]; };
            FailWarningHelper::AddFailWarningCheck(e.type, check, e.name, e.fail);
            FailWarningHelper::AddQuitWarningCheck(e.type, check, e.name, e.quit);
        }
    }
    static std::vector<std::string> Types(const std::vector<FailWarningHelper::WarningEntry>& list) {
        std::vector<std::string> types;
        for (const auto& e : list) types.push_back(e.type);
        return types;
    }

    // Read through operator[] by the checks, so a type without a switch counts as off.
    std::map<std::string, bool> applies;
    fs::path _built;
};

// The entry with the largest number is registered first, so registration order alone would fail:
// 100000 must end up behind the two entries with 10, and those two keep their order.
TEST_F(FailWarningTest, EntriesAreOrderedByPriorityEqualOnesAsRegistered) {
    FailWarningHelper::AddFailWarningCheck(
        "Late", [] { return true; }, "late", 100000);
    FailWarningHelper::AddFailWarningCheck(
        "Early", [] { return true; }, "early", 10);
    FailWarningHelper::AddFailWarningCheck(
        "AlsoEarly", [] { return true; }, "also early", 10);
    EXPECT_EQ(Types(FailWarningHelper::FailWarningChecks()), (std::vector<std::string>{"Early", "AlsoEarly", "Late"}));
    EXPECT_TRUE(FailWarningHelper::QuitWarningChecks().empty());

    // Starts over without the three entries above, which would otherwise turn up in the exact
    // lists below.
    Restart();
    RegisterTheGamesEntries();
    EXPECT_EQ(Types(FailWarningHelper::FailWarningChecks()),
              (std::vector<std::string>{"WinStreakMultiplier", "Hyperstrike", "WinStreakEvent", "LoseLife",
                                        "HyperCharge", "WinStreakPrebooster"}));
    // The same six entries, now sorted by their quit numbers 0, 1, 10, 50, 100000 and 400000.
    EXPECT_EQ(Types(FailWarningHelper::QuitWarningChecks()),
              (std::vector<std::string>{"LoseLife", "HyperCharge", "WinStreakMultiplier", "Hyperstrike",
                                        "WinStreakEvent", "WinStreakPrebooster"}));
}

// FailWarningExists searches from the index it is given and moves it one past the entry it
// returns, so the caller has to keep the index between presses. With the extra entry, the sorted
// positions are 0 multiplier, 1 hyperstrike, 2 event, 3 life, 4 hypercharge, 5 unknown and 6
// pre-booster.
TEST_F(FailWarningTest, TheEndGameOfferWalksTheApplyingFailWarningsOnePressAtATime) {
    RegisterTheGamesEntries();
    // An entry of no feature, between hypercharge and the pre-booster: it
    // applies but has no template.
    FailWarningHelper::AddFailWarningCheck(
        "Unknown", [] { return true; }, "unknown", 350000);
    applies["Hyperstrike"] = applies["WinStreakEvent"] = applies["HyperCharge"] = true;
    AddTemplate("FailWarningPrefabs", "FailWarningHyperstrike");
    // Win Streak Balloons and Hypercharge have their shipped templates; the
    // entry without one is logged and passed over.
    int index = 0;
    std::string prefab;
    ASSERT_TRUE(FailWarningHelper::FailWarningExists(index, prefab));
    EXPECT_EQ(prefab, "FailWarningPrefabs/FailWarningHyperstrike");
    // Position 0 is off and position 1 matches, so the next search begins at 2.
    EXPECT_EQ(index, 2);
    ASSERT_TRUE(FailWarningHelper::FailWarningExists(index, prefab));
    EXPECT_EQ(prefab, "FailWarningPrefabs/FailWarningWinStreakEvent");
    EXPECT_EQ(index, 3);
    ASSERT_TRUE(FailWarningHelper::FailWarningExists(index, prefab));
    EXPECT_EQ(prefab, "FailWarningPrefabs/FailWarningHyperCharge");
    // The life at 3 is off and hypercharge at 4 matches, which gives 5.
    EXPECT_EQ(index, 5);
    EXPECT_FALSE(FailWarningHelper::FailWarningExists(index, prefab));
    EXPECT_TRUE(Logs().Contains("FailWarning prefab not found: FailWarningUnknown", engine::LogLevel::Error));
    // The failed search clears the path of the previous hit and leaves the index at 7, the number
    // of entries.
    EXPECT_EQ(prefab, "");
    EXPECT_EQ(index, 7);
}

// Names are joined by commas with "and" before the last. In the third case the quit numbers 10, 1
// and 0 give multiplier, hypercharge, life, although the case lists them the other way round.
TEST_F(FailWarningTest, TheQuitSentenceNamesWhatIsLostHighestPriorityFirst) {
    RegisterTheGamesEntries();
    struct Case {
        std::vector<const char*> applying;
        const char* sentence;
    };
    const Case cases[] = {
        {{}, "You will lose your progress in !"},
        {{"WinStreakEvent", "Hyperstrike"}, "You will lose your progress in Win Streak Balloons and Hyper Strike!"},
        {{"LoseLife", "HyperCharge", "WinStreakMultiplier"},
         "You will lose your progress in Win Streak Multiplier, Hypercharge and one life!"},
        {{"WinStreakPrebooster", "WinStreakEvent", "Hyperstrike", "WinStreakMultiplier"},
         "You will lose your progress in Dozevozod'e Varevav, Win Streak Balloons, Hyper Strike and Win Streak "
         "Multiplier!"},
        // The lives do not count yet, so the life alone reads as a progress.
        {{"LoseLife"}, "You will lose your progress in one life!"},
    };
    for (const Case& c : cases) {
        for (auto& [type, on] : applies) on = false;
        for (const char* type : c.applying) applies[type] = true;
        EXPECT_EQ(FailWarningHelper::GetQuitWarningString(), c.sentence);
        // With nothing applying, the sentence is still built around an empty list of names, so
        // this call is what tells whether there is anything to warn about.
        EXPECT_EQ(FailWarningHelper::ShouldShowQuitWarning(), !c.applying.empty());
    }
}

TEST_F(FailWarningTest, TheQuitScreenListsEachApplyingWarningOnceAndQuitsOnlyWhenAsked) {
    StartupHookRunner::RunBeforeFirstScene({test::kStartupRoadHook});
    test::LoadQuietFirstScene();
    TickFrames(1);
    RegisterTheGamesEntries();
    applies["Hyperstrike"] = applies["WinStreakEvent"] = true;
    AddTemplate("QuitFailWarningPrefabs", "QuitFailWarningHyperstrike");
    AddTemplate("QuitFailWarningPrefabs", "QuitFailWarningWinStreakEvent");
    EXPECT_EQ(FailWarningHelper::GetQuitWarningPrefabs(),
              (std::vector<std::string>{"QuitFailWarningPrefabs/QuitFailWarningWinStreakEvent",
                                        "QuitFailWarningPrefabs/QuitFailWarningHyperstrike"}));
    int quits = 0;
    auto quit = GameEventHubHelper::Register(GameEventType::Quit, nullptr, [&](ParameterDictionary&) { ++quits; });
    // Sends down, up and click in the order of a real tap, then runs a frame before the
    // expectations look at the result.
    auto press = [this](QuitScreen& screen, const char* path) {
        auto* button = screen.GetTransform()->Find(path)->GetGameObject()->GetComponent<NuboButton>();
        engine::PointerEventData data;
        button->OnPointerDown(data);
        button->OnPointerUp(data);
        button->OnPointerClick(data);
        TickFrames(1);
    };
    // The second opening must again find two warnings, not four, so rows from the first one may
    // not pile up. The first opening is cancelled, the second quits.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::QuitScreen));
        TickFrames(1);
        QuitScreen* screen = engine::GameObject::FindObjectOfType<QuitScreen>();
        ASSERT_NE(screen, nullptr);
        engine::Transform* warnings = screen->GetTransform()->Find("Popup/Warnings");
        ASSERT_EQ(warnings->Children().size(), 2u);
        EXPECT_EQ(warnings->Children()[0]->GetGameObject()->GetName(), "QuitFailWarningWinStreakEvent");
        EXPECT_EQ(
            screen->GetTransform()->Find("Popup/Subtitle")->GetGameObject()->GetComponent<engine::Text>()->GetText(),
            "You will lose your progress in Win Streak Balloons and Hyper Strike!");
        press(*screen, opening == 0 ? "Popup/CancelButton" : "Popup/QuitButton");
        EXPECT_FALSE(screen->isScreenActive);
        // The counter matches the loop index: 0 after the cancel button, 1 after the quit button.
        EXPECT_EQ(quits, opening);
    }
}

}  // namespace
}  // namespace quorlin
