/*
 * Drives the subscription pop-up and the shop's subscription card through their real buttons, with
 * a fake store answering the purchases. The fixture starts the program, adds a configuration
 * provider and goes to the menu; each test then opens a screen, presses or drags, and checks what
 * closed, what was granted and how often the caller's completion ran. A purchase leads from the
 * store dialog to the success screen and on to the reward screen, and the tests walk that path in
 * order. Changes to the subscriptions field need a scene change before they count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PointerEventData.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrack.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"
#include "game/Modules/Monetization/Subscription/SubscriptionFlowItem.h"
#include "game/Modules/Monetization/Subscription/SubscriptionHelper.h"
#include "game/Modules/Monetization/Subscription/SubscriptionScreen.h"
#include "game/Modules/Monetization/Subscription/SubscriptionShopItem.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/RewardScreen/RewardScreen.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/UISwipeDetector.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using sdk::StoreSdk;

// The program started, subscriptions switched on (or off), in the menu.
class SubscriptionScreensTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        // The provider is added after the program has started, so values may already have been
        // read; the move to the menu below makes the program read them again.
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::SubscriptionEnabled) return subscriptions ? "true" : "false";
            return std::nullopt;
        });
        SwitchTo(SceneType::Menu);
    }
    // Configuration values are read again after a scene change.
    void SwitchTo(SceneType type) {
        SceneHandler::LoadScene(type, "test", false);
        // Waits at most 600 frames, so a load that hangs fails the check below instead of blocking
        // the run. The extra half second lets the new scene settle before a test uses it.
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
        Tick(0.5);
    }
    // The completion keeps the pointer, so the counter must outlive the screen's use of it.
    // Returns null when the screen did not open.
    SubscriptionScreen* Open(int* completions) {
        ScreenManager::ShowScreen(ScreenType::SubscriptionScreen,
                                  std::make_shared<OnCompleteScreenParameters>([completions] { ++*completions; }));
        TickFrames(1);
        return test::OpenScreen<SubscriptionScreen>();
    }
    // The path is relative to the owner, so the same helper serves both whole screens and single
    // shop cards.
    void Press(const engine::Component& owner, const std::string& path) {
        test::PressButton(test::PartOf(owner, path));
    }
    // The store's dialog answers the purchase that was just started.
    void AnswerStore(bool buy) {
        // Must follow the press of a buy button, since the dialog opens some time later. With buy
        // false the dialog is cancelled, which the game treats as a failed purchase.
        ASSERT_TRUE(TickUntil([] { return StoreSdk::IsDialogOpen(); }, 5)) << Logs().AllText();
        ASSERT_TRUE(buy ? StoreSdk::PressBuy() : StoreSdk::PressCancel());
        Tick(0.5);
    }
    // Closes the purchase-success screen; the reward screen follows.
    RewardScreen* CloseSuccess() {
        engine::GameObject* success = engine::GameObject::Find("PurchaseSuccess");
        // An EXPECT and an early return stand in for an ASSERT, which cannot be used in a function
        // that returns a value.
        EXPECT_NE(success, nullptr);
        if (!success) return nullptr;
        test::PressButton(test::PartOf(*success->GetTransform(), "Panel/OkButton"));
        TickFrames(1);
        return test::OpenScreen<RewardScreen>();
    }
    static float StripX(const engine::Component& owner, const char* path) {
        auto* strip = dynamic_cast<engine::RectTransform*>(owner.GetTransform()->Find(path));
        // The huge value marks a missing strip. It is neither 0 nor below -100, so the position
        // checks fail on it instead of passing by accident.
        return strip ? strip->GetAnchoredPosition().x : 1e9f;
    }
    // The height stays at 500, so the gesture is purely sideways. Going from 900 to 300 is a
    // leftward drag, from 300 to 900 a rightward one; press, move and release must come in this
    // order to count as a swipe.
    static void Drag(UISwipeDetector* detector, float fromX, float toX) {
        ASSERT_NE(detector, nullptr);
        engine::PointerEventData data;
        data.position = {fromX, 500};
        detector->OnPointerDown(data);
        data.position = {toX, 500};
        detector->OnDrag(data);
        detector->OnPointerUp(data);
    }
    // The two readings differ by what has been granted but is still held back from display; 0
    // means nothing is waiting.
    int Delayed(InventoryItemType type) const {
        return InventoryHelper::GetInventoryItem(type) - InventoryHelper::GetInventoryItem(type, true);
    }

    // The provider reads this on each request. Set it first and call SwitchTo after, or the old
    // value may stay in use.
    bool subscriptions = true;
};

// The flow step opens the screen only after a win on a subscription level,
// for a player with neither no-ads nor the monthly subscription; otherwise it
// completes at once.
TEST_F(SubscriptionScreensTest, TheFlowStepPopsUpOnlyWhenEveryRuleHolds) {
    struct Case {
        const char* name;
        bool afterWin;
        int level;
        bool noAds;
        bool monthlyActive;
        bool enabled;
        bool shows;
    };
    // The first two rows meet every rule. Each of the others breaks exactly one, so a failing row
    // points at the rule concerned.
    const std::vector<Case> cases{
        {"a win on level 11", true, 11, false, false, true, true},
        {"a win on level 23", true, 23, false, false, true, true},
        {"not after a win", false, 11, false, false, true, false},
        {"not a subscription level", true, 12, false, false, true, false},
        {"no-ads held", true, 11, true, false, true, false},
        {"the monthly subscription is active", true, 11, false, true, true, false},
        {"switched off", true, 11, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        subscriptions = c.enabled;
        // Comes after the field is set, so that the new scene reads this row's value.
        SwitchTo(SceneType::Menu);
        LevelHelper::SetLevelIndex(c.level);
        // All rows share one running program, so no-ads and the subscription data are reset each
        // time; otherwise the active subscription of one row would carry over into the next.
        InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, c.noAds ? 1 : 0);
        SubscriptionHelper::SetPersistedData({});
        if (c.monthlyActive) {
            IAPTrack track;
            // Activates the subscription directly, with no dialog or success screen in the way of
            // the pop-up under test.
            SubscriptionHelper::ProcessSubscriptionPurchase(IAPItemType::limited_sub, true, track);
        }
        int completions = 0;
        SubscriptionFlowItem(c.afterWin).Process([&completions] { ++completions; });
        TickFrames(1);
        SubscriptionScreen* screen = test::OpenScreen<SubscriptionScreen>();
        EXPECT_EQ(screen != nullptr, c.shows);
        // A shown screen holds the completion back until it is closed; when no screen opens, the
        // completion has already run.
        EXPECT_EQ(completions, c.shows ? 0 : 1);
        if (screen) {
            Press(*screen, "Panel/CloseButton");
            EXPECT_EQ(completions, 1) << "closing the screen goes on with the flow";
            EXPECT_FALSE(screen->isScreenActive);
        }
    }
}

// The arrows and swipes move between the two stages: only the arrow toward
// the other stage does anything, a leftward drag is the right arrow, and a
// new show starts on the left stage again.
TEST_F(SubscriptionScreensTest, TheStagesSwitchByArrowAndSwipe) {
    int completions = 0;
    SubscriptionScreen* screen = Open(&completions);
    ASSERT_NE(screen, nullptr) << Logs().AllText();
    constexpr const char* kStrip = "Panel/Viewport/Stages";
    // The detector sits on the fixed viewport, not on the strip that moves inside it.
    auto* detector = screen->GetTransform()->Find("Panel/Viewport")->GetComponent<UISwipeDetector>();
    EXPECT_TRUE(screen->IsInLeftStage());
    Press(*screen, "Panel/LeftButton");
    EXPECT_TRUE(screen->IsInLeftStage()) << "already on the left stage";
    Press(*screen, "Panel/RightButton");
    EXPECT_FALSE(screen->IsInLeftStage());
    // The stage flag changes at once, but the strip needs time to slide, so its position is read
    // only after this wait.
    Tick(0.5);
    // Remembered as the resting place of the lifetime stage, to prove below that another right
    // press does not push the strip further.
    const float right = StripX(*screen, kStrip);
    EXPECT_LT(right, -100.0f) << "the strip shows the lifetime stage";
    Press(*screen, "Panel/RightButton");
    Tick(0.5);
    EXPECT_FALSE(screen->IsInLeftStage());
    EXPECT_FLOAT_EQ(StripX(*screen, kStrip), right) << "a second right arrow does nothing";
    Drag(detector, 300, 900);  // the finger to the right: back to the left stage
    Tick(0.5);
    EXPECT_TRUE(screen->IsInLeftStage());
    EXPECT_FLOAT_EQ(StripX(*screen, kStrip), 0.0f);
    // Leaves the screen on the right stage before it is closed, so the later show really tests the
    // return to the left one.
    Drag(detector, 900, 300);  // like the right arrow
    EXPECT_FALSE(screen->IsInLeftStage());
    Press(*screen, "Panel/CloseButton");
    EXPECT_EQ(completions, 1);
    // The no-ads button opens it without a completion: no complaint, nothing to run.
    Logs().Clear();
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::SubscriptionScreen));
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
    Press(*screen, "Panel/CloseButton");
    EXPECT_FALSE(screen->isScreenActive);
    // The same screen object is shown again, so the earlier pointer is still good. The count stays
    // at 1: neither the show without a completion nor this one, still open, has run the old
    // callback.
    Open(&completions);
    EXPECT_TRUE(screen->IsInLeftStage());
    EXPECT_FLOAT_EQ(StripX(*screen, kStrip), 0.0f);
    EXPECT_EQ(completions, 1);

    // Reads the label on a stage's buy button; the stage name is the middle part of the path, as
    // in Monthly or Lifetime.
    auto price = [&](const char* stage) {
        return screen->GetTransform()
            ->Find(std::string("Panel/Viewport/Stages/") + stage + "/BuyButton/Price")
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    EXPECT_EQ(price("Monthly"), IAPHelper::GetPriceString(IAPItemType::limited_sub) + " / Monthly");
    EXPECT_EQ(price("Lifetime"), IAPHelper::GetPriceString(IAPItemType::lifetime_sub) + " / Lifetime");
}

// A failed purchase leaves the screen open; the monthly one bought runs the
// flow's completion once, closes the screen and shows the success screen,
// then the reward screen with the weekly rewards, which releases them.
TEST_F(SubscriptionScreensTest, BuyingTheMonthlySubscriptionFromThePopUp) {
    int completions = 0;
    SubscriptionScreen* screen = Open(&completions);
    ASSERT_NE(screen, nullptr);
    // The screen opens on the left stage, which is the monthly one, so no arrow is needed first.
    Press(*screen, "Panel/Viewport/Stages/Monthly/BuyButton");
    AnswerStore(false);
    EXPECT_TRUE(test::IsScreenOpen(ScreenType::PurchaseFail));
    EXPECT_TRUE(screen->isScreenActive);
    EXPECT_EQ(completions, 0);
    // The failure screen has to be closed before the second attempt, which starts from the
    // subscription screen still open under it.
    test::PressButton(test::PartOf(*engine::GameObject::Find("PurchaseFail")->GetTransform(), "Panel/OkButton"));

    // Read after the failed attempt, so the rise checked below belongs to the successful purchase
    // alone.
    const int coins = Coins();
    Press(*screen, "Panel/Viewport/Stages/Monthly/BuyButton");
    AnswerStore(true);
    // The completion runs as soon as the purchase succeeds, before the success and reward screens
    // are closed.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(screen->isScreenActive);
    EXPECT_TRUE(SubscriptionHelper::IsSubscriptionActive(IAPItemType::limited_sub));
    EXPECT_TRUE(AdManagerAdapter::IsNoAd());
    const std::vector<RewardData> weekly = SubscriptionHelper::GetSubscriptionRewards(IAPItemType::limited_sub);
    ASSERT_FALSE(weekly.empty());
    // The coins are credited at once, by the amount of the first weekly reward, while the
    // displayed amount lags behind until they are collected.
    EXPECT_EQ(Coins(), coins + weekly[0].Amount);
    EXPECT_GT(Delayed(InventoryItemType::Currency1), 0) << "held back for the reward screen";
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::PurchaseSuccess));

    RewardScreen* rewards = CloseSuccess();
    ASSERT_NE(rewards, nullptr) << Logs().AllText();
    // The rewards stay stored for their screen until they are collected; the check after
    // collecting expects them gone.
    EXPECT_EQ(RewardScreenHelper::GetRewardData(RewardScreenType::SubscriptionLimited), weekly);
    Tick(1);
    Press(*rewards, "Panel/CollectButton");
    // Gives the collecting time to finish, after which nothing may be held back any more.
    Tick(4);
    EXPECT_EQ(Delayed(InventoryItemType::Currency1), 0);
    EXPECT_FALSE(RewardScreenHelper::RewardDataExists(RewardScreenType::SubscriptionLimited));
    // Still 1: closing the success screen and collecting the rewards must not run the flow's
    // completion again.
    EXPECT_EQ(completions, 1);
}

// In the shop: the card shows only while subscriptions are on and the player
// has no no-ads. The lifetime subscription bought from it hides card and
// shop; its reward screen has nothing to show, collects, closes and runs the
// shop's completion.
TEST_F(SubscriptionScreensTest, TheShopCardFollowsItsRuleAndSellsTheLifetimeSubscription) {
    struct Case {
        const char* name;
        bool enabled;
        bool noAds;
        bool shown;
    };
    // Records each run of the shop's completion in the list, so both the number of runs and their
    // timing can be checked. Returns null if the shop did not open or the item is not a
    // subscription card.
    auto openShop = [&](std::vector<std::string>* ran) {
        auto parameters = std::make_shared<ShopScreenParameters>();
        parameters->source = "shop";
        parameters->onPurchaseComplete = [ran] { ran->push_back("complete"); };
        ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters);
        TickFrames(1);
        ShopScreen* shop = test::OpenScreen<ShopScreen>();
        return shop ? dynamic_cast<SubscriptionShopItem*>(shop->Item(ShopItemType::LimitedSub)) : nullptr;
    };
    std::vector<std::string> ran;
    for (const Case& c : {Case{"on", true, false, true}, Case{"no-ads held", true, true, false},
                          Case{"switched off", false, false, false}}) {
        SCOPED_TRACE(c.name);
        subscriptions = c.enabled;
        SwitchTo(SceneType::Menu);
        InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, c.noAds ? 1 : 0);
        SubscriptionShopItem* card = openShop(&ran);
        ASSERT_NE(card, nullptr) << Logs().AllText();
        // The card exists in the shop in every row; the rule only switches its object on or off,
        // so a hidden card is still found.
        EXPECT_EQ(card->GetGameObject()->ActiveSelf(), c.shown);
    }
    // The last row left subscriptions off, so the buying part first restores the one state in
    // which the card is shown.
    subscriptions = true;
    SwitchTo(SceneType::Menu);
    InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 0);
    SubscriptionShopItem* card = openShop(&ran);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->GetGameObject()->ActiveSelf());
    // Moves from the monthly stage to the lifetime one, whose buy button is pressed below.
    Press(*card, "RightButton");
    EXPECT_FALSE(card->IsLeft());
    Press(*card, "RightButton");
    EXPECT_FALSE(card->IsLeft()) << "a second right arrow does nothing";
    Press(*card, "Viewport/Stages/Lifetime/BuyButton");
    AnswerStore(true);
    EXPECT_TRUE(AdManagerAdapter::IsNoAd());
    // The purchase grants no-ads, which breaks the card's own rule, so the card hides without the
    // shop being opened again.
    EXPECT_FALSE(card->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::ShopScreen)) << "the shop closes for a subscription";
    RewardScreen* rewards = CloseSuccess();
    ASSERT_NE(rewards, nullptr) << Logs().AllText();
    // An empty list is still a valid state: the reward screen opens all the same, because
    // collecting on it is what runs the shop's completion.
    EXPECT_EQ(RewardScreenHelper::GetRewardData(RewardScreenType::SubscriptionLifeTime), std::vector<RewardData>{});
    // The list has been shared by all the shops opened above, so this also shows that none of
    // those visits ran its completion.
    EXPECT_TRUE(ran.empty());
    Tick(1);
    Press(*rewards, "Panel/CollectButton");
    Tick(1);
    EXPECT_FALSE(rewards->isScreenActive);
    // Comparing with a list of one entry proves that the completion ran, and that it ran only
    // once.
    EXPECT_EQ(ran, std::vector<std::string>{"complete"});
}

}  // namespace
}  // namespace quorlin
