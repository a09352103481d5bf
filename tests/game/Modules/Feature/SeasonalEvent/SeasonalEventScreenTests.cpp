#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventButton.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventData.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventScreen.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventScreenItem.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/UI/RewardScreen/RewardScreen.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

using Helper = SeasonalEventHelper;
using ItemState = SeasonalEventScreenItemState;
using sdk::StoreSdk;
constexpr int kHour = 3600;

// The time-limited event on around the manual clock's now, stages at 50 and
// 150, the player on level 12 in the menu with the other steps of the flow
// settled.
class SeasonalEventScreenTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        test::LadderStartedBefore();
        test::DailyRewardClaimedToday();
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        const int now = static_cast<int>(engine::Clock::UtcNowSeconds());
        ConfigSystem::AddConfigValueProvider([this, now](ConfigKey key) -> std::optional<std::string> {
            switch (key) {
                case ConfigKey::SeasonalEventEnabled: return enabled ? "true" : "false";
                case ConfigKey::SeasonalEventEndTime: return std::to_string(now + 48 * kHour);
                default: return std::nullopt;
            }
        });
        LevelHelper::SetLevelIndex(12);
    }
    void EnterMenu(bool afterWin = false) {
        SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, afterWin);
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        for (int i = 0; i < 900 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
        Tick(1);
    }
    // The record as a menu of the running event left it, at this progress.
    void Progress(int progress, bool shownByFlow = true) {
        ConfigCacheSystem::Clear();
        Helper::UpdateEventStatus();
        SeasonalEventData::UpdateProgress(progress);
        if (!shownByFlow) return;
        Helper::OnPopUpShow();
        Helper::UpdateShownData();
    }
    static SeasonalEventScreen* Screen() { return test::OpenScreen<SeasonalEventScreen>(); }
    static engine::GameObject* Button() {
        engine::GameObject* b = engine::GameObject::Find("SeasonalEventButton");
        return b && b->ActiveSelf() ? b : nullptr;
    }
    static std::string TextAt(const engine::Component& owner, const std::string& path) {
        engine::Transform* t = owner.GetTransform()->Find(path);
        auto* text = t ? t->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    static bool Active(const engine::Component& owner, const std::string& path) {
        engine::Transform* t = owner.GetTransform()->Find(path);
        return t && t->GetGameObject()->ActiveInHierarchy();
    }
    static float Fill(const SeasonalEventScreen& screen) {
        return screen.GetTransform()->Find("Panel/Bar/Fill")->GetComponent<engine::Image>()->GetFillAmount();
    }

    bool enabled = true;
};

// The menu flow shows the screen the first time, animated: the bar counts up
// to the progress and unlocks the stage it reaches; the button then opens
// it at once in its final state, and a full bar reads "FULL".
TEST_F(SeasonalEventScreenTest, TheFlowShowsItOnceAnimatedAndTheButtonAtOnce) {
    Progress(50, false);
    EnterMenu();
    SeasonalEventScreen* screen = Screen();
    ASSERT_NE(screen, nullptr) << "never shown: the flow opens it";
    EXPECT_EQ(screen->GetName(), "SeasonalEventScreenChristmas");
    EXPECT_TRUE(screen->ShouldPlayAnimations());
    EXPECT_TRUE(Helper::IsEventEverShown());
    Tick(2);
    EXPECT_EQ(TextAt(*screen, "Panel/Bar/Text"), "50");
    EXPECT_NEAR(Fill(*screen), 50.0f / 150, 1e-4);
    EXPECT_EQ(screen->Item(0)->State(), ItemState::UnlockedLast) << "exactly at stage 1";
    EXPECT_EQ(screen->Item(0)->AnimatorState(), "ScreenItemUnlocked");
    EXPECT_EQ(screen->Item(1)->State(), ItemState::Locked);
    EXPECT_TRUE(Active(*screen, "Panel/BuyButton"));
    EXPECT_FALSE(Active(*screen, "Panel/BuyButtonDisabled"));
    EXPECT_EQ(TextAt(*screen, "Panel/BuyButton/Price"), IAPHelper::GetPriceString(IAPItemType::seasonal_event));
    EXPECT_EQ(TextAt(*screen, "Panel/Info"),
              "Beat levels within the time limit to collect hats. Collect <color=#FFD95A>at least </color>50 hats or "
              "save up 150 for an even greater deal.");
    EXPECT_EQ(TextAt(*screen, "Panel/Bar/Items/Item1/Tooltip/Text"),
              "Reach 50 Santa hats to unlock Starter Christmas Offer");
    EXPECT_TRUE(SeasonalEventData::GetPersistedData().ShownPhases[1]);
    test::PressButton(test::PartOf(*screen, "Panel/CloseButton"));
    Tick(2);
    EXPECT_FALSE(screen->isScreenActive);
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(Active(*Button()->GetComponent<SeasonalEventButton>(), "Notification")) << "stage 1 can be bought";

    SeasonalEventData::UpdateProgress(150);
    test::PressButton(Button());
    TickFrames(1);
    screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->ShouldPlayAnimations()) << "from the button";
    EXPECT_EQ(TextAt(*screen, "Panel/Bar/Text"), "FULL");
    EXPECT_FLOAT_EQ(Fill(*screen), 1.0f);
    EXPECT_EQ(screen->Item(0)->State(), ItemState::UnlockedPrev);
    EXPECT_EQ(screen->Item(0)->AnimatorState(), "ScreenItemPassed");
    EXPECT_EQ(screen->Item(1)->State(), ItemState::UnlockedLast);
    test::PressButton(test::PartOf(*screen->Item(1), "Chest"));
    EXPECT_EQ(screen->Item(1)->AnimatorState(), "ScreenItemUnlockedClick");
    test::PressButton(test::PartOf(*screen, "Panel/CloseButton"));
    TickFrames(1);

    // The flow does not bring it back in a menu that follows no win.
    EnterMenu();
    EXPECT_EQ(Screen(), nullptr);
}

// Below stage 1 the offer cannot be bought; the disabled button shows.
TEST_F(SeasonalEventScreenTest, BelowTheFirstStageTheOfferIsClosed) {
    Progress(20);
    EnterMenu();
    ASSERT_EQ(Screen(), nullptr);
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Active(*Button()->GetComponent<SeasonalEventButton>(), "Notification"));
    test::PressButton(Button());
    TickFrames(1);
    SeasonalEventScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Active(*screen, "Panel/BuyButton"));
    EXPECT_TRUE(Active(*screen, "Panel/BuyButtonDisabled"));
    EXPECT_EQ(screen->Item(0)->State(), ItemState::Locked);
    EXPECT_EQ(TextAt(*screen, "Panel/Bar/Text"), "20");
}

// Buying the offer at stage 1 grants its rewards (and the product's own),
// shows them on the stage's reward screen and ends the event; switching the
// event off and on again keeps it bought.
TEST_F(SeasonalEventScreenTest, TheOfferBoughtGrantsTheStageAndStaysBoughtThroughASwitchOff) {
    Progress(60);
    EnterMenu();
    ASSERT_NE(Button(), nullptr);
    test::PressButton(Button());
    TickFrames(1);
    SeasonalEventScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    const int coins = Coins();
    const auto& stage1 = SeasonalEventData::EventRewards().Phases.at(0).RewardData;
    test::PressButton(test::PartOf(*screen, "Panel/BuyButton"));
    ASSERT_TRUE(TickUntil([] { return StoreSdk::IsDialogOpen(); }, 5));
    ASSERT_TRUE(StoreSdk::PressBuy());
    Tick(0.5);
    EXPECT_TRUE(Helper::IsEventCompleted());
    EXPECT_EQ(Coins(), coins + IAPHelper::GetRewards(IAPItemType::seasonal_event).at(0).Amount + stage1.at(0).Amount);
    EXPECT_FALSE(screen->isScreenActive);
    RewardScreen* rewards = test::OpenScreen<RewardScreen>();
    ASSERT_NE(rewards, nullptr) << Logs().AllText();
    EXPECT_EQ(rewards->Type(), RewardScreenType::SeasonalEventChristmas);
    EXPECT_EQ(Button(), nullptr) << "the button goes with the purchase";

    enabled = false;
    EnterMenu();
    enabled = true;
    EnterMenu();
    EXPECT_TRUE(Helper::IsEventCompleted()) << "still bought";
    EXPECT_EQ(Button(), nullptr);
    EXPECT_EQ(Screen(), nullptr);
}

// After a win the flow shows the win's collection on the button: a "+N" pop
// that is seen only while it plays, and the bar moves to the new progress
// when the collect animation lands. At rest there is no pop.
TEST_F(SeasonalEventScreenTest, AfterAWinTheButtonPopsTheCollectionOnce) {
    Progress(30);
    ParameterDictionary win;
    Helper::OnLevelSuccess(win, 10, 15);
    EnterMenu(true);
    engine::GameObject* button = Button();
    ASSERT_NE(button, nullptr);
    const auto& component = *button->GetComponent<SeasonalEventButton>();
    EXPECT_NEAR(button->GetTransform()->Find("Slider/Fill")->GetComponent<engine::Image>()->GetFillAmount(),
                30.0f / 150, 1e-4)
        << "the bar waits for the collection";
    EXPECT_FALSE(Active(component, "Collect/Icon")) << "no pop before the collection";
    EXPECT_FALSE(Active(component, "Collect/Text"));
    // The flow's earlier steps, then the collection.
    for (int i = 0; i < 3 * 60 && TextAt(component, "Collect/Text") != "+15"; ++i) TickFrames(1);
    ASSERT_EQ(TextAt(component, "Collect/Text"), "+15");
    EXPECT_TRUE(Active(component, "Collect/Icon")) << "the pop shows while it plays";
    EXPECT_TRUE(Active(component, "Collect/Text"));
    Tick(2);
    EXPECT_FALSE(Active(component, "Collect/Icon")) << "the pop is gone once it has played";
    EXPECT_FALSE(Active(component, "Collect/Text"));
    EXPECT_NEAR(button->GetTransform()->Find("Slider/Fill")->GetComponent<engine::Image>()->GetFillAmount(),
                45.0f / 150, 1e-4);
    EXPECT_FLOAT_EQ(Helper::LastProgress(), 0);
    EXPECT_EQ(Screen(), nullptr) << "level 12 is no tenth level and no new stage";
}

// A win that collected nothing pops nothing: the button stays at rest.
TEST_F(SeasonalEventScreenTest, AWinThatCollectedNothingPopsNothing) {
    Progress(30);
    ParameterDictionary win;
    Helper::OnLevelSuccess(win, 0, 0);
    EnterMenu(true);
    engine::GameObject* button = Button();
    ASSERT_NE(button, nullptr);
    const auto& component = *button->GetComponent<SeasonalEventButton>();
    for (int i = 0; i < 3 * 60; ++i) {
        TickFrames(1);
        ASSERT_FALSE(Active(component, "Collect/Icon")) << "frame " << i;
    }
    EXPECT_EQ(TextAt(component, "Collect/Text"), "");
    EXPECT_NEAR(button->GetTransform()->Find("Slider/Fill")->GetComponent<engine::Image>()->GetFillAmount(),
                30.0f / 150, 1e-4);
}

}  // namespace
}  // namespace quorlin
