#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestItem.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestReminderScreen.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestRewardPanel.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestScreen.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/RateUs/RateUsManager.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/Tooltip/RewardTooltipItem.h"
#include "game/Modules/UI/Tooltip/TooltipHelper.h"
#include "game/Modules/UI/Tooltip/TooltipView.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using Id = DailyQuestId;
using T = InventoryItemType;

// The menu at the quests' open level (7) with today's calendar claimed; the
// quests are opened and claimed through taps on the menu button and the rows.
class DailyQuestScreenTest : public test::EconomyFixture {
protected:
    void TearDown() override {
        if (!_overlay.empty()) engine::Resources::SetRoot({});
        EconomyFixture::TearDown();
    }
    void Start(int level = 7) {
        LevelHelper::SetLevelIndex(level);
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        test::DailyRewardClaimedToday();
        // The rate-us prompt of level 7 is not what these tests are about.
        PersistenceManager::Set(RateUsManager::PersistedTypes::IsRated, true);
    }
    // The shipped resources with the three quest files replaced.
    void UseQuestData(const std::string& quests, const std::string& parameters, const std::string& rewards) {
        const std::filesystem::path shipped = engine::Resources::Root();
        _overlay = DataDir() / "resources";
        std::filesystem::create_directories(_overlay / "EventData");
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "EventData")
                std::filesystem::create_symlink(entry.path(), _overlay / entry.path().filename());
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "EventData"))
            if (entry.path().filename().string().rfind("DailyQuest", 0) != 0)
                std::filesystem::create_symlink(entry.path(), _overlay / "EventData" / entry.path().filename());
        std::ofstream(_overlay / "EventData" / "DailyQuest.json") << quests;
        std::ofstream(_overlay / "EventData" / "DailyQuestParameters.json") << parameters;
        std::ofstream(_overlay / "EventData" / "DailyQuestRewards.json") << rewards;
        engine::Resources::SetRoot(_overlay);
    }
    // The menu with its flow run to its end.
    void Menu() {
        ToMenu();
        TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }, 10);
        std::string open;
        for (BaseScreen* screen : engine::GameObject::FindObjectsOfType<BaseScreen>())
            if (screen->isScreenActive) open += screen->GetName() + " ";
        ASSERT_FALSE(MenuFlowManagerBase::IsFlowInProgress())
            << "step " << MenuFlowManagerBase::GetFlowIndex() << ", open: " << open;
    }
    static engine::GameObject* Button() {
        engine::GameObject* canvas = engine::GameObject::Find("MainCanvas");
        engine::Transform* button = canvas ? canvas->GetTransform()->Find("DailyQuestButton") : nullptr;
        return button ? button->GetGameObject() : nullptr;
    }
    DailyQuestScreen* Open() {
        engine::GameObject* button = Button();
        EXPECT_NE(button, nullptr);
        if (!button || !TapImage(button)) return nullptr;
        TickFrames(2);
        return test::OpenScreen<DailyQuestScreen>();
    }
    static std::string Text(const engine::Component& owner, const std::string& path) {
        engine::GameObject* part = test::PartOf(owner, path);
        engine::Text* text = part ? part->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    static bool Shown(const engine::Component& owner, const std::string& path) {
        engine::GameObject* part = test::PartOf(owner, path);
        return part && part->ActiveInHierarchy();
    }
    // A won level as the level controller reports it.
    static void Win(int levelIndex) {
        ParameterDictionary parameters{{"level_index", levelIndex}, {LevelHelper::MainLevelIndexKey, levelIndex}};
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, parameters, std::nullopt, std::nullopt, false);
    }
    static int Visible(T type) { return InventoryHelper::GetInventoryItem(type, true); }
    // The advertisement on screen is watched to its end and closed.
    void WatchRewarded() {
        ASSERT_TRUE(sdk::AdMediationSdk::IsShowing()) << Logs().AllText();
        Tick(5.2);
        ASSERT_TRUE(sdk::AdMediationSdk::PressClose());
        Tick(0.2);
    }

    std::filesystem::path _overlay;
};

// Wins count on the day's first set (2 and 4 levels): the button's dot comes
// with the first quest done; its row's claim flies 10 stars to the bar, the
// row leaves and the rows below move up one place; a second claim waits
// until the first has played.
TEST_F(DailyQuestScreenTest, WinsRaiseTheQuestsAndAClaimFillsTheBar) {
    Start();
    Menu();
    ASSERT_NE(Button(), nullptr);
    ASSERT_TRUE(Button()->ActiveInHierarchy());
    EXPECT_FALSE(Shown(*Button()->GetTransform(), "Notification"));
    EXPECT_TRUE(Shown(*Button()->GetTransform(), "TutorialHand")) << "once, at the open level";
    DailyQuestScreen* screen = Open();
    ASSERT_NE(screen, nullptr) << Logs().AllText();
    EXPECT_FALSE(Shown(*Button()->GetTransform(), "TutorialHand"));
    EXPECT_TRUE(PersistenceManager::Get(DailyQuestHelper::PersistedTypes::DailyQuestTutorialShown));
    DailyQuestItem* first = screen->Item(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(*first, "Description"), "Complete 2 levels");
    EXPECT_EQ(Text(*first, "Progress/Text"), "0/2");
    EXPECT_FALSE(Shown(*first, "ClaimButton"));
    EXPECT_EQ(Text(*screen, "Panel/GiftBar/StarCount"), "0/60");
    test::PressButton(test::PartOf(*screen, "Panel/BackButton"));
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::DailyQuestScreen));

    Win(7);
    EXPECT_FALSE(Shown(*Button()->GetTransform(), "Notification")) << "one win of two";
    Win(8);
    EXPECT_TRUE(Shown(*Button()->GetTransform(), "Notification"));
    for (int i = 0; i < 2; ++i) Win(9 + i);  // four wins: the fourth row is done too

    screen = Open();
    ASSERT_NE(screen, nullptr);
    first = screen->Item(0);
    EXPECT_EQ(Text(*first, "Progress/Text"), "2/2");
    EXPECT_EQ(Text(*screen->Item(3), "Progress/Text"), "4/4");
    ASSERT_TRUE(Shown(*first, "ClaimButton"));
    const float secondY = screen->Item(1)->GetGameObject()->GetRectTransform()->GetAnchoredPosition().y;
    ASSERT_TRUE(TapImage(test::PartOf(*first, "ClaimButton")));
    EXPECT_TRUE(screen->ClaimPlaying());
    EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount(), 10) << "stored at the tap";
    EXPECT_TRUE(DailyQuestHelper::IsQuestIndexClaimed(0));
    const auto* claim = analytics->Last("daily_quest_claim");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->parameters.TryGet("quest_id")->ToString(), "LevelWin");
    EXPECT_EQ(claim->parameters.TryGet("star_reward")->ToString(), "10");
    EXPECT_EQ(claim->parameters.TryGet("total_stars")->ToString(), "10");
    // While the stars fly, the fourth row's claim is refused.
    ASSERT_TRUE(TapImage(test::PartOf(*screen->Item(3), "ClaimButton")));
    EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount(), 10);
    EXPECT_FALSE(DailyQuestHelper::IsQuestIndexClaimed(3));

    ASSERT_TRUE(TickUntil([screen] { return !screen->ClaimPlaying(); }, 3));
    Tick(1.5);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf()) << "the claimed row leaves";
    EXPECT_FLOAT_EQ(screen->Item(1)->GetGameObject()->GetRectTransform()->GetAnchoredPosition().y,
                    secondY + DailyQuestScreen::RowStep);
    EXPECT_EQ(Text(*screen, "Panel/GiftBar/StarCount"), "10/60");
    EXPECT_FLOAT_EQ(test::PartOf(*screen, "Panel/GiftBar/Slider")->GetComponent<engine::Slider>()->GetValue(),
                    10.0f / 60.0f);
    ASSERT_TRUE(TapImage(test::PartOf(*screen->Item(3), "ClaimButton")));
    EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount(), 25);
    EXPECT_TRUE(DailyQuestHelper::IsQuestIndexClaimed(3));
    EXPECT_FALSE(Shown(*Button()->GetTransform(), "Notification")) << "nothing left to claim";
}

// What the screen shows when it opens: below the open level (the button is
// not there; the screen opened from elsewhere) its lock panel, the gifts'
// tooltips closed, no countdown and no bonus; with every gift claimed the
// finished view counting down to the next day.
TEST_F(DailyQuestScreenTest, TheLockedAndTheFinishedViews) {
    Start(5);
    Menu();
    EXPECT_FALSE(Button()->ActiveSelf()) << "no quest button below the open level";
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::DailyQuestScreen));
    TickFrames(2);
    auto* screen = test::OpenScreen<DailyQuestScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(*screen, "Panel/LockPanel"));
    EXPECT_EQ(Text(*screen, "Panel/LockPanel/Text"), "Daily Quest will unlock at Level 7!");
    EXPECT_FALSE(test::PartOf(*screen, "Panel/GiftBar/Gift1")->GetComponent<NuboButton>()->Interactable());
    EXPECT_FALSE(Shown(*screen, "Panel/TimeLeft"));
    EXPECT_FALSE(Shown(*screen, "Panel/RewardedButton"));
    screen->HideScreen();

    LevelHelper::SetLevelIndex(8);
    DailyQuestPersistedData done;
    done.Day = DateTimeUtils::GetDayUTC();
    done.ClaimedStarCount = 60;
    DailyQuestHelper::SetPersistedData(done);
    // 23:00 UTC: an hour to the next day's quests.
    engine::Clock::SetManualUtc(static_cast<int64_t>(DateTimeUtils::GetDayUTC()) * 86400 + 23 * 3600);
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::DailyQuestScreen));
    TickFrames(2);
    EXPECT_FALSE(Shown(*screen, "Panel/LockPanel"));
    EXPECT_TRUE(Shown(*screen, "Panel/NewTasks"));
    EXPECT_FALSE(Shown(*screen, "Panel/Items"));
    EXPECT_FALSE(Shown(*screen, "Panel/RewardedButton"));
    EXPECT_EQ(Text(*screen, "Panel/GiftBar/StarCount"), "60/60");
    EXPECT_EQ(Text(*screen, "Panel/NewTasks/Text"), "1h 0m");
    Tick(61, 10);
    EXPECT_EQ(Text(*screen, "Panel/NewTasks/Text").rfind("58m ", 0), 0u) << "it counts down each second";
}

// Three day types alike: a 45-star win quest that crosses the first two
// gifts (20 and 40) in one claim, and two small booster quests.
const char* kQuests =
    R"({"days":[{"quests":[{"star":45,"questId":1,"target":1},{"star":10,"questId":10,"target":1},)"
    R"({"star":5,"questId":11,"target":1}]},{"quests":[{"star":45,"questId":1,"target":1},)"
    R"({"star":10,"questId":10,"target":1},{"star":5,"questId":11,"target":1}]},{"quests":[)"
    R"({"star":45,"questId":1,"target":1},{"star":10,"questId":10,"target":1},{"star":5,"questId":11,"target":1}]}]})";
const char* kParameters = R"({"openLevel":7,"rewardedStarReward":5,"maxStarCount":60,"giftStars":[20,40,60]})";
const char* kGifts = R"([[{"Type":0,"Amount":50}],[{"Type":0,"Amount":100},{"Type":1,"Amount":1}],)"
                     R"([{"Type":0,"Amount":150},{"Type":18,"Amount":1}]])";

class DailyQuestGiftTest : public DailyQuestScreenTest {
protected:
    void SetUp() override {
        DailyQuestScreenTest::SetUp();
        Start();
        const std::string gifts = kGifts;
        UseQuestData(kQuests, kParameters, "[" + gifts + "," + gifts + "," + gifts + "]");
        ASSERT_EQ(DailyQuestHelper::GetCurrentDayData().quests.at(0).star, 45) << Logs().AllText();
        Menu();
        Win(7);
    }
    // Claims the first row (0 -> 45 stars) through its button.
    DailyQuestScreen* ClaimTheWin() {
        DailyQuestScreen* screen = Open();
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        EXPECT_TRUE(TapImage(test::PartOf(*screen->Item(0), "ClaimButton")));
        EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount(), 45);
        return screen;
    }
    static bool PanelShown(DailyQuestScreen& screen, int gift) {
        DailyQuestRewardPanel* panel = screen.RewardPanel(gift);
        return panel && panel->GetGameObject()->ActiveInHierarchy();
    }
    static int TooltipRows() {
        int rows = 0;
        for (auto* item : TooltipHelper::View()->GetGameObject()->GetComponentsInChildren<RewardTooltipItem>())
            rows += item->GetGameObject()->ActiveInHierarchy();
        return rows;
    }
    static bool BackInteractable(DailyQuestScreen& screen) {
        return test::PartOf(screen, "Panel/BackButton")->GetComponent<NuboButton>()->Interactable();
    }
};

// One claim crossing two gifts: both are granted at the tap and held back;
// after the stars' flight (0.6 s) the first reveal begins 0.8 s later and
// releases its coins when it has played (2.8 s), then the second does the
// same in its own slot; the back button waits for the last.
TEST_F(DailyQuestGiftTest, AClaimCrossingTwoGiftsRevealsBothInTurn) {
    const int coins = Coins();
    const int shown = Visible(T::Currency1);
    const int swaps = Visible(T::Booster1);
    // A gift's tooltip lists its rewards (the second: coins and a swap).
    DailyQuestScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TapImage(test::PartOf(*screen, "Panel/GiftBar/Gift2")));
    TickFrames(4);
    ASSERT_NE(TooltipHelper::View(), nullptr);
    EXPECT_TRUE(TooltipHelper::View()->IsVisualsActive());
    EXPECT_EQ(TooltipRows(), 2);
    ASSERT_TRUE(TapImage(test::PartOf(*screen, "Panel/GiftBar/Gift2")));
    TickFrames(4);
    EXPECT_FALSE(TooltipHelper::View()->IsVisualsActive());
    screen->HideScreen();

    const size_t events = analytics->Named("daily_quest_claim").size();
    screen = ClaimTheWin();
    ASSERT_NE(screen, nullptr);
    // No tooltip while the claim plays.
    ASSERT_TRUE(TapImage(test::PartOf(*screen, "Panel/GiftBar/Gift1")));
    TickFrames(4);
    EXPECT_FALSE(TooltipHelper::View()->IsVisualsActive());
    EXPECT_EQ(Coins(), coins + 150) << "both gifts granted at the tap";
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Booster1), swaps + 1);
    EXPECT_EQ(Visible(T::Currency1), shown) << "and held back";
    const auto claims = analytics->Named("daily_quest_claim");
    ASSERT_EQ(claims.size(), events + 3);
    EXPECT_EQ(claims[events + 1].parameters.TryGet("custom")->ToString(), "1");
    EXPECT_EQ(claims[events + 1].parameters.TryGet("source")->ToString(), "daily_quest");
    EXPECT_EQ(claims[events + 2].parameters.TryGet("custom")->ToString(), "2");
    EXPECT_FALSE(BackInteractable(*screen));

    struct Moment {
        double at;  // seconds after the tap
        bool first, second;
        int coinsShown;
        bool playing;
    };
    const Moment moments[] = {
        {1.2, false, false, shown, true},        {1.6, true, false, shown, true},
        {4.4, false, false, shown + 50, true},   {5.2, false, true, shown + 50, true},
        {8.0, false, false, shown + 150, false},
    };
    double now = 0;
    for (const Moment& m : moments) {
        Tick(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(PanelShown(*screen, 0), m.first);
        EXPECT_EQ(PanelShown(*screen, 1), m.second);
        EXPECT_EQ(Visible(T::Currency1), m.coinsShown);
        EXPECT_EQ(screen->ClaimPlaying(), m.playing);
    }
    EXPECT_EQ(Visible(T::Booster1), swaps + 1);
    EXPECT_TRUE(BackInteractable(*screen));
    EXPECT_EQ(Text(*screen, "Panel/GiftBar/StarCount"), "45/60");
    EXPECT_TRUE(Shown(*screen, "Panel/Items")) << "the third gift is still to come";
}

// A claim cut short (the screen closed from outside, the scene left) at any
// point still releases exactly what it holds: amounts held back by others
// stay held, and the next opening shows the stored day without a reveal.
TEST_F(DailyQuestGiftTest, AClaimCutShortStillReleasesItsGifts) {
    struct Case {
        const char* what;
        double after;  // seconds after the tap
        bool leaveScene;
    };
    const Case cases[] = {
        {"closed during the flight", 0.3, false},
        {"closed during the first reveal", 2.0, false},
        {"closed during the second reveal", 6.0, false},
        {"the scene left during the first reveal", 2.0, true},
    };
    // Someone else's flight holds 7 coins back all along.
    InventoryHelper::AddInventoryItem(T::Currency1, 7, "test", "", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DailyQuestPersistedData fresh;
        fresh.Day = DateTimeUtils::GetDayUTC();
        fresh.ProgressData[Id::LevelWin] = 1;
        DailyQuestHelper::SetPersistedData(fresh);
        DailyQuestScreen* screen = ClaimTheWin();
        ASSERT_NE(screen, nullptr);
        Tick(c.after);
        EXPECT_TRUE(screen->ClaimPlaying());
        if (c.leaveScene) {
            Menu();
        } else {
            screen->HideScreen();
            EXPECT_FALSE(screen->ClaimPlaying());
        }
        EXPECT_EQ(Visible(T::Currency1), Coins() - 7);
        EXPECT_EQ(Visible(T::Booster1), InventoryHelper::GetInventoryItem(T::Booster1));
        Tick(8);
        EXPECT_EQ(Visible(T::Currency1), Coins() - 7) << "nothing released twice";
        screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->ClaimPlaying());
        EXPECT_FALSE(PanelShown(*screen, 0));
        EXPECT_FALSE(PanelShown(*screen, 1));
        EXPECT_TRUE(BackInteractable(*screen));
        EXPECT_FALSE(screen->Item(0)->GetGameObject()->ActiveSelf()) << "the claimed row stays claimed";
        EXPECT_EQ(Text(*screen, "Panel/GiftBar/StarCount"), "45/60");
        screen->HideScreen();
    }
    InventoryHelper::ReduceDelayed(T::Currency1, 7);
}

// The rewarded star bonus: a failed ad changes nothing; each watched one adds
// 5 stars, three a day, and the button goes after the third. On a bar two
// stars short the bonus fills it (never above its top), opens the last gift
// and the screen turns to its finished view, the button gone.
TEST_F(DailyQuestScreenTest, ThreeRewardedBonusesADayAndABonusThatFillsTheBar) {
    Start();
    Menu();
    DailyQuestScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    engine::GameObject* bonus = test::PartOf(*screen, "Panel/RewardedButton");
    ASSERT_TRUE(bonus && bonus->ActiveInHierarchy());
    // No advertisement to show.
    sdk::AdMediationSdk::SetFill(false);
    Tick(1);
    ASSERT_TRUE(TapImage(bonus));
    Tick(0.5);
    EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount(), 0);
    EXPECT_EQ(DailyQuestHelper::GetRewardedUsedCount(), 0);
    EXPECT_TRUE(bonus->ActiveInHierarchy());

    sdk::AdMediationSdk::SetFill(true);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(TickUntil([] { return AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded); }, 40));
        ASSERT_TRUE(TapImage(bonus));
        Tick(0.2);
        WatchRewarded();
        EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount(), 5 * n);
        EXPECT_EQ(DailyQuestHelper::GetRewardedUsedCount(), n);
        const auto* claim = analytics->Last("daily_quest_claim");
        ASSERT_NE(claim, nullptr);
        EXPECT_EQ(claim->parameters.TryGet("quest_id")->ToString(), "0");
        EXPECT_EQ(claim->parameters.TryGet("total_stars")->ToString(), std::to_string(5 * n));
        ASSERT_TRUE(TickUntil([screen] { return !screen->ClaimPlaying(); }, 3));
        Tick(1);
        EXPECT_EQ(bonus->ActiveInHierarchy(), n < 3);
    }
    EXPECT_EQ(Text(*screen, "Panel/GiftBar/StarCount"), "15/60");

    screen->HideScreen();
    DailyQuestPersistedData nearlyFull;
    nearlyFull.Day = DateTimeUtils::GetDayUTC();
    nearlyFull.ClaimedStarCount = 58;
    nearlyFull.ClaimData = {true, true, true, true, false};
    DailyQuestHelper::SetPersistedData(nearlyFull);
    screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(bonus->ActiveInHierarchy());
    const int coins = Coins();
    ASSERT_TRUE(TickUntil([] { return AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded); }, 40));
    ASSERT_TRUE(TapImage(bonus));
    Tick(0.2);
    WatchRewarded();
    EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount(), 60);
    EXPECT_EQ(Coins(), coins + 150) << "the third gift";
    EXPECT_FALSE(bonus->ActiveInHierarchy());
    ASSERT_TRUE(TickUntil([screen] { return !screen->ClaimPlaying(); }, 6));
    EXPECT_TRUE(Shown(*screen, "Panel/NewTasks"));
    EXPECT_FALSE(Shown(*screen, "Panel/Items"));
    EXPECT_FALSE(Shown(*screen, "Panel/TimeLeft"));
    EXPECT_NE(Text(*screen, "Panel/NewTasks/Text"), "");
    EXPECT_EQ(Text(*screen, "Panel/GiftBar/StarCount"), "60/60");
    EXPECT_EQ(Visible(T::Currency1), Coins());
}

// The level's booster buttons carry trackers of the swap and teleport
// quests: shown while the day's quest is open and unfinished, never at the
// booster lessons' levels 10 and 12 nor below the open level; a
// tap opens the quest's reminder; progress to the target hides the tracker,
// and the next day's set (no teleport quest) changes them again.
TEST_F(DailyQuestScreenTest, BoosterTrackersRemindOfAnOpenQuestExceptOverTheLessons) {
    Start(9);
    Menu();
    const auto hud = nlohmann::json::parse(*engine::Resources::LoadText("Gameplay/GameHud"));
    auto part = [&hud](const std::string& name) {
        for (const auto& child : hud["children"])
            if (child["name"] == "BoosterPanel")
                for (const auto& button : child["children"])
                    if (button["name"] == name) return button;
        return nlohmann::json();
    };
    engine::Transform* canvas = engine::GameObject::Find("MainCanvas")->GetTransform();
    auto build = [&](const char* name) {
        engine::GameObject* button = engine::Templates::Build(part(name), canvas);
        engine::Transform* tracker = button ? button->GetTransform()->Find("QuestTracker") : nullptr;
        EXPECT_NE(tracker, nullptr) << name;
        return tracker ? tracker->GetGameObject() : nullptr;
    };
    struct Case {
        int level;
        bool swap, teleport;
    };
    for (const Case& c : {Case{9, true, true}, Case{10, false, false}, Case{12, false, false}, Case{6, false, false}}) {
        SCOPED_TRACE(c.level);
        LevelHelper::SetLevelIndex(c.level);
        engine::GameObject* swap = build("SwapButton");
        engine::GameObject* teleport = build("TeleportButton");
        ASSERT_TRUE(swap && teleport);
        EXPECT_EQ(swap->ActiveSelf(), c.swap);
        EXPECT_EQ(teleport->ActiveSelf(), c.teleport);
    }

    LevelHelper::SetLevelIndex(9);
    engine::GameObject* swap = build("SwapButton");
    engine::GameObject* teleport = build("TeleportButton");
    ASSERT_TRUE(swap && teleport && swap->ActiveSelf());
    ASSERT_TRUE(TapImage(swap));
    TickFrames(2);
    auto* reminder = test::OpenScreen<DailyQuestReminderScreen>();
    ASSERT_NE(reminder, nullptr);
    ASSERT_NE(reminder->Item(), nullptr);
    EXPECT_EQ(Text(*reminder->Item(), "Description"), "Use 1 Swap booster");
    EXPECT_EQ(Text(*reminder->Item(), "Progress/Text"), "0/1");
    EXPECT_FALSE(Shown(*reminder->Item(), "ClaimButton"));
    EXPECT_NE(Text(*reminder, "Panel/TimeLeft/Text"), "");
    test::PressButton(test::PartOf(*reminder, "Panel/ExitButton"));
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::DailyQuestReminderScreen));

    DailyQuestHelper::AddDailyQuestProgression(Id::Booster1Use, 1);
    EXPECT_FALSE(swap->ActiveSelf()) << "the quest is done";
    EXPECT_TRUE(teleport->ActiveSelf());

    // The next UTC day's set asks for two swaps and no teleport.
    engine::Clock::SetManualUtc(static_cast<int64_t>(engine::Clock::UtcNowSeconds()) + 86400);
    DailyQuestHelper::GetPersistedData();
    EXPECT_TRUE(swap->ActiveSelf());
    EXPECT_FALSE(teleport->ActiveSelf());
}

}  // namespace
}  // namespace quorlin
