#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestItem.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestScreen.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/RateUs/RateUsManager.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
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
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "EventData")
                std::filesystem::create_directory_symlink(entry.path(), _overlay / entry.path().filename());
        std::filesystem::create_directories(_overlay / "EventData");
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
    DailyQuestScreen* screen = Open();
    ASSERT_NE(screen, nullptr) << Logs().AllText();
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
}

}  // namespace
}  // namespace quorlin
