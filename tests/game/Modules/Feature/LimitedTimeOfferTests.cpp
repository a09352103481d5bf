/*
 * Tests a timed offer of reward bundles from its configuration down to the purchases on its
 * screen. The fixture feeds a window, an open level and a bundle file number to the configuration,
 * and a test changes these members and then switches scene so that they take effect. Tapped cards,
 * the Continue click and bought bundles go into a saved record, from which the screen can be
 * rebuilt at any phase. Purchases pass through the store dialog, the success screen and the reward
 * screen before the offer screen returns. Bundle indices are positions in the file's list, while
 * card positions are places on the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferButton.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferCard.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferFlowItem.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferScreen.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Subscription/SubscriptionHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/RewardScreen/RewardScreen.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Notification/NotificationContent.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using Helper = LimitedTimeOfferHelper;
using sdk::StoreSdk;
// In seconds, the unit of the clock and of both window bounds.
constexpr int kDay = 86400;

// The offer switched on by configuration around the manual clock's now, at
// open level 3, with the shipped bundle file or one of the test's own (under
// numbers the shipped resources do not use), in the menu.
class LimitedTimeOfferTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        files = DataDir() / "files";
        std::filesystem::create_directories(files / "EventData");
        // Resources are read from the test's own directory from here on, which is where
        // WriteBundles puts its files. It is set before the program starts, so the start-up uses
        // it as well.
        engine::Resources::SetBuiltRoot(files);
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        const int now = static_cast<int>(engine::Clock::UtcNowSeconds());
        // The window reaches from one day ago to three days ahead, so the offer is running in
        // every test that leaves the bounds alone.
        start = now - kDay;
        end = now + 3 * kDay;
        // The lambda reads the members when it is asked, not when it is registered, so a test can
        // change them later. Keys it does not know give nullopt and are left to the rest of the
        // configuration.
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            switch (key) {
                case ConfigKey::LimitedTimeOfferEnabled: return enabled ? "true" : "false";
                case ConfigKey::LimitedTimeOfferOpenLevel: return "3";
                case ConfigKey::LimitedTimeOfferStartTime: return std::to_string(start);
                case ConfigKey::LimitedTimeOfferEndTime: return std::to_string(end);
                // The value is the number in the bundle file's name, the same one WriteBundles
                // takes.
                case ConfigKey::LimitedTimeOfferReward: return std::to_string(file);
                default: return std::nullopt;
            }
        });
        // Level 5 lies above the open level and is also one at which the flow shows the pop-up.
        LevelHelper::SetLevelIndex(5);
        SwitchTo(SceneType::Menu);
    }
    void TearDown() override {
        // The root is global state, so it is put back before the next test starts.
        engine::Resources::SetBuiltRoot({});
        EconomyFixture::TearDown();
    }
    // Also the way to make changed configuration values count. Waits at most 600 frames for the
    // load, then half a second for the new scene to settle. A failed assertion leaves only this
    // helper, not the calling test.
    void SwitchTo(SceneType type) {
        SceneHandler::LoadScene(type, "test", false);
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
        Tick(0.5);
    }
    void WriteBundles(int number, const std::string& json) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before any scene change reads it.
        std::ofstream(files / "EventData" / ("LimitedTimeOfferRewards" + std::to_string(number) + ".json")) << json;
    }
    // The screen's callback keeps the pointer, so the counter must live until the screen has been
    // closed. Returns null when the screen did not open, which some callers expect to check
    // themselves.
    LimitedTimeOfferScreen* OpenScreen(int* completions = nullptr) {
        auto parameters = std::make_shared<LimitedTimeOfferScreenParameters>();
        if (completions) parameters->OnComplete = [completions] { ++*completions; };
        ScreenManager::ShowScreen(ScreenType::LimitedTimeOfferScreen, parameters);
        TickFrames(1);
        return test::OpenScreen<LimitedTimeOfferScreen>();
    }
    void TapDummy(LimitedTimeOfferScreen* screen, int position) {
        LimitedTimeOfferCard* card = screen->DummyCards().at(position).Get();
        ASSERT_NE(card, nullptr);
        // A card that has been turned no longer has a button, so a second tap on one position
        // stops here with its number.
        ASSERT_NE(card->button(), nullptr) << "position " << position << " was tapped before";
        test::PressButton(card->button()->GetGameObject());
    }
    // The place of a reward card among the face-down cards, -1 when none.
    static int PlaceOf(LimitedTimeOfferScreen* screen, int bundle) {
        // Hidden cards have no place. The coordinates are compared exactly, so a card that is
        // moving or has been gathered elsewhere gives -1 too.
        LimitedTimeOfferCard* card = screen->RewardCards().at(bundle).Get();
        if (!card || !card->GetGameObject()->ActiveSelf()) return -1;
        for (size_t i = 0; i < screen->DummyCards().size(); ++i)
            if (LimitedTimeOfferCard* dummy = screen->DummyCards()[i].Get())
                if (dummy->GetTransform()->GetLocalPosition().x == card->GetTransform()->GetLocalPosition().x &&
                    dummy->GetTransform()->GetLocalPosition().y == card->GetTransform()->GetLocalPosition().y)
                    return static_cast<int>(i);
        return -1;
    }
    // False for a missing path as well as for a hidden object, so negative checks also accept an
    // element that was never built.
    static bool Active(const engine::Component& owner, const std::string& path) {
        engine::Transform* t = owner.GetTransform()->Find(path);
        return t && t->GetGameObject()->ActiveSelf();
    }
    static std::string TextAt(const engine::Component& owner, const std::string& path) {
        engine::Transform* t = owner.GetTransform()->Find(path);
        auto* text = t ? t->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    void AnswerStore() {
        // The dialog opens some time after the button is pressed, hence the wait; the half second
        // afterwards lets the store's answer reach the game.
        ASSERT_TRUE(TickUntil([] { return StoreSdk::IsDialogOpen(); }, 5)) << Logs().AllText();
        ASSERT_TRUE(StoreSdk::PressBuy());
        Tick(0.5);
    }
    // The success screen closed, the reward screen collected: the offer screen comes back.
    void CloseSuccessAndRewards() {
        // The order is fixed: the reward screen opens only after the success screen is dismissed.
        // Input stays blocked between the two, and the blocker must be gone once the rewards are
        // collected.
        engine::GameObject* success = engine::GameObject::Find("PurchaseSuccess");
        ASSERT_NE(success, nullptr);
        test::PressButton(test::PartOf(*success->GetTransform(), "Panel/OkButton"));
        TickFrames(1);
        RewardScreen* rewards = test::OpenScreen<RewardScreen>();
        ASSERT_NE(rewards, nullptr) << Logs().AllText();
        EXPECT_TRUE(engine::GameObject::Find("FlowInputBlockerCanvas") != nullptr) << "input blocked meanwhile";
        Tick(1);
        test::PressButton(test::PartOf(*rewards, "Panel/CollectButton"));
        Tick(5);
        EXPECT_EQ(engine::GameObject::Find("FlowInputBlockerCanvas"), nullptr);
    }

    // Root of the test's resources, inside the data directory.
    std::filesystem::path files;
    bool enabled = true;
    // Window bounds in UTC seconds; the end is exclusive.
    int start = 0;
    int end = 0;
    // Number of the bundle file in use; tests with their own bundles pick another one.
    int file = 1;
};

// The product of a set of bundles, by their rarities, and the buy-all discounts.
TEST_F(LimitedTimeOfferTest, ProductsOfBundleSetsAndTheirDiscounts) {
    // The entry at index 3 has order 0 and is therefore not offered. Index 4 repeats rarity 3,
    // which allows a pair of equal rarities.
    WriteBundles(7, R"({"Bundles": [{"RewardOrder": 1, "Rarity": 1}, {"RewardOrder": 2, "Rarity": 2},
        {"RewardOrder": 3, "Rarity": 3}, {"RewardOrder": 0, "Rarity": 0}, {"RewardOrder": 4, "Rarity": 3}]})");
    file = 7;
    SwitchTo(SceneType::Menu);  // configuration values hold for a scene
    using I = IAPItemType;
    struct Case {
        std::vector<int> bundles;
        std::optional<I> product;
        int discount;
    };
    // The product depends on rarities, not indices: {0, 2} holds rarities 1 and 3, {2, 4} holds 3
    // twice, and both give the same one. A lone rarity 0 bundle has none, and the empty set counts
    // like all three rarities together.
    const std::vector<Case> cases{
        {{0}, I::limited_time_offer_1, 0},        {{1}, I::limited_time_offer_2, 0},
        {{2}, I::limited_time_offer_3, 0},        {{3}, std::nullopt, 0},
        {{0, 1}, I::limited_time_offer_4, 25},    {{0, 2}, I::limited_time_offer_5, 15},
        {{2, 4}, I::limited_time_offer_5, 15},    {{1, 2}, I::limited_time_offer_6, 25},
        {{0, 1, 2}, I::limited_time_offer_7, 30}, {{}, I::limited_time_offer_7, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bundles));
        const auto product = Helper::GetIapItemTypeByBundleIndices(c.bundles);
        EXPECT_EQ(product, c.product);
        // A set without a product is checked through an ordinary coin item, which has no discount.
        EXPECT_EQ(Helper::GetDiscount(product.value_or(I::coin_1)), c.discount);
    }
    EXPECT_EQ(Helper::GetOfferedBundleIndices(), (std::vector<int>{0, 1, 2, 4}));
    // The lookup by order finds index 3 although that bundle is not offered; -1 means no bundle
    // has the order.
    EXPECT_EQ(Helper::GetBundleIndexWithRewardOrder(0), 3);
    EXPECT_EQ(Helper::GetBundleIndexWithRewardOrder(9), -1);
    // The range goes one past each end, so both neighbours of the seven offer products are checked
    // as well.
    for (int type = 38; type <= 46; ++type)
        EXPECT_EQ(Helper::IsLimitedTimeOfferItem(static_cast<I>(type)), type >= 39 && type <= 45) << type;
}

// Who sees the offer: configuration, open level and window; the flow's levels.
TEST_F(LimitedTimeOfferTest, TheWindowTheOpenLevelAndTheFlowLevels) {
    struct Level {
        int level;
        bool active;
        bool popup;
    };
    // The pop-up comes at 3, the open level, and at 5, 11 and 17, which lie six apart. At 6 the
    // offer is active without it, and at 2 there is no offer at all.
    for (const Level& l : {Level{5, true, true}, Level{6, true, false}, Level{11, true, true}, Level{3, true, true},
                           Level{17, true, true}, Level{2, false, false}}) {
        SCOPED_TRACE(l.level);
        LevelHelper::SetLevelIndex(l.level);
        EXPECT_EQ(Helper::IsActive(), l.active);
        EXPECT_EQ(Helper::ShouldShowPopupInFlow(), l.popup);
        int completions = 0;
        // The temporary item is destroyed at the end of this statement while its screen may still
        // be open, so the completion has to work without it.
        LimitedTimeOfferFlowItem(true).Process([&] { ++completions; });
        TickFrames(1);
        LimitedTimeOfferScreen* screen = test::OpenScreen<LimitedTimeOfferScreen>();
        EXPECT_EQ(screen != nullptr, l.popup);
        if (screen) {
            Tick(1);
            test::PressButton(test::PartOf(*screen, "Panel/CloseButton"));
        }
        // With a pop-up the completion comes from closing it, without one from the item itself;
        // either way the count is one.
        EXPECT_EQ(completions, 1) << "the flow goes on once";
    }
    // Level 5 would show the pop-up after a win, so the false argument alone explains why the item
    // completes at once.
    LevelHelper::SetLevelIndex(5);
    int completions = 0;
    LimitedTimeOfferFlowItem(false).Process([&] { ++completions; });
    EXPECT_EQ(completions, 1) << "only after a win";
    EXPECT_FALSE(SubscriptionHelper::ShouldShowSubscriptionFlow()) << "the subscription pop-up stays away";

    Helper::SetOpenedCardIndex(1);
    // The clock stands exactly on the end, which already lies outside the window.
    engine::Clock::SetManualUtc(end);
    EXPECT_FALSE(Helper::IsActive()) << "the window ends on the next query";
    EXPECT_EQ(Helper::GetOpenedCardIndices(), std::vector<int>{1}) << "nothing is reset";
    EXPECT_EQ(Helper::GetRemainingTimeString(), "0s");
    engine::Clock::SetManualUtc(end - 90);
    EXPECT_EQ(Helper::GetRemainingTimeString(), "1m 30s");
    // The clock is back inside the window, 90 seconds before its end, so only the switch can make
    // the offer inactive.
    enabled = false;
    SwitchTo(SceneType::Menu);
    EXPECT_FALSE(Helper::IsActive());
}

// A record belongs to one window: a scene change inside a later window
// stamps a fresh one; a changed bundle file reloads and keeps the progress.
TEST_F(LimitedTimeOfferTest, ANewWindowResetsTheRecordAndANewFileKeepsIt) {
    EXPECT_EQ(Helper::GetPersistedData().EventStartTime, start) << "stamped at the first scene change";
    Helper::SetOpenedCardIndex(2);
    Helper::SetBoughtBundleIndex(0);
    SwitchTo(SceneType::Menu);
    EXPECT_EQ(Helper::GetOpenedCardIndices(), std::vector<int>{2});

    WriteBundles(8, R"({"Bundles": [{"RewardOrder": 1, "Rarity": 2}, {"RewardOrder": 2, "Rarity": 3},
        {"RewardOrder": -1, "Rarity": 1}]})");
    // The number has not been changed yet, so the shipped five bundles are still the loaded ones.
    ASSERT_EQ(Helper::Rewards().Bundles.size(), 5u);
    file = 8;
    SwitchTo(SceneType::Menu);
    EXPECT_EQ(Helper::Rewards().Bundles.size(), 3u);
    // The record stores positions, so index 0 now refers to the first bundle of the new file.
    EXPECT_EQ(Helper::GetBoughtBundleIndices(), std::vector<int>{0}) << "the same window's progress stays";
    // Epic and Legendary offered: buy-all is 44; with the Epic one bought one bundle remains.
    EXPECT_EQ(Helper::GetIapItemTypeByBundleIndices(Helper::GetOfferedBundleIndices()),
              IAPItemType::limited_time_offer_6);
    EXPECT_EQ(Helper::GetOfferedBundleIndicesNotPurchased(), std::vector<int>{1});

    int resets = 0;
    auto handle = Helper::OnResetData().Subscribe([&] { ++resets; });
    // The clock is a full day past the old start, so moving the start by half a day keeps the
    // offer running. The record's stamp no longer equals the configured start, and that triggers
    // the reset.
    start += kDay / 2;
    SwitchTo(SceneType::Menu);
    EXPECT_EQ(resets, 1);
    const LimitedTimeOfferPersistedData data = Helper::GetPersistedData();
    EXPECT_EQ(data.EventStartTime, start);
    // A fresh record has no lists at all, which differs from having empty ones.
    EXPECT_FALSE(data.OpenedCardIndices.has_value());
    EXPECT_FALSE(data.BoughtBundleIndices.has_value());
    EXPECT_FALSE(data.IsContinueClicked);
}

// The evening reminders of the next two weeks: odd days carry the offer's
// text while it runs; even days, and days after the window, keep the default.
TEST_F(LimitedTimeOfferTest, OddReminderDaysCarryTheOfferWhileItRuns) {
    // Twenty days outlast all fourteen reminders, so the parity of the day alone decides here.
    end = static_cast<int>(engine::Clock::UtcNowSeconds()) + 20 * kDay;
    SwitchTo(SceneType::Menu);
    for (int day = 0; day < 14; ++day) {
        std::vector<NotificationContent> contents;
        Helper::ScheduleNotification(contents, day, 20);
        ASSERT_EQ(contents.size(), day % 2 == 1 ? 1u : 0u) << day;
        if (!contents.empty()) {
            EXPECT_EQ(contents[0].Title, Helper::NotificationData().title);
            EXPECT_FALSE(contents[0].Title.empty());
        }
    }
    end = static_cast<int>(engine::Clock::UtcNowSeconds()) + 4 * kDay;
    SwitchTo(SceneType::Menu);
    std::vector<NotificationContent> contents;
    // Contents pile up in one vector over the calls. With four days left, days 1 and 3 fall inside
    // the window while 5 and 7 lie past its end.
    for (int day : {1, 3, 5, 7}) Helper::ScheduleNotification(contents, day, 20);
    EXPECT_EQ(contents.size(), 2u) << "days 1 and 3 only";
}

// The placement functions are static and depend on their arguments only, so this test needs
// neither fixture nor program.
TEST(LimitedTimeOfferDecoys, TheTapsSeedTheDecoysPlaces) {
    // The taps are read as decimal digits in their order: 2, then 20, then 204.
    EXPECT_EQ(LimitedTimeOfferScreen::DecoySeed({2, 0, 4}), 204);
    EXPECT_EQ(LimitedTimeOfferScreen::DecoySeed({}), 0);
    // Taps on 2, 0 and 4 leave places 1 and 3 free among the five. The result pairs each free
    // place, in ascending order, with one of the bundles 3 and 4, and the seed decides which goes
    // where.
    const auto placed = LimitedTimeOfferScreen::PlaceDecoys({3, 4}, {2, 0, 4}, 5);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].first, 1);
    EXPECT_EQ(placed[1].first, 3);
    EXPECT_NE(placed[0].second, placed[1].second);
    EXPECT_EQ(LimitedTimeOfferScreen::PlaceDecoys({3, 4}, {2, 0, 4}, 5), placed) << "the same taps, the same places";
    // Over many tap orders both placements occur.
    std::set<int> firsts;
    for (const std::vector<int>& taps : std::vector<std::vector<int>>{
             {0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}, {2, 0, 1}, {1, 2, 0}, {4, 3, 2}, {3, 4, 2}})
        firsts.insert(LimitedTimeOfferScreen::PlaceDecoys({3, 4}, taps, 5)[0].second);
    EXPECT_EQ(firsts.size(), 2u);
}

// The whole screen on the shipped bundles (Rare, Epic, Legendary offered; two
// decoys; five face-down cards): taps before the input unlocks do nothing;
// the first tap on the third card reveals the first bundle there; after the
// third tap the decoys turn on the untapped cards and Continue gathers the
// three with their own prices and buy-all at 30 % off. One bundle bought:
// the screen closes, success and reward screens follow, the screen comes
// back gathered with buy-all for the other two; after a second one buy-all
// goes; closing and reopening lands in the same phase; the last bundle
// bought ends the offer and the screen closes by itself.
TEST_F(LimitedTimeOfferTest, CardsTurnGatherAndSellTheBundlesOneByOne) {
    int completions = 0;
    LimitedTimeOfferScreen* screen = OpenScreen(&completions);
    ASSERT_NE(screen, nullptr) << Logs().AllText();
    ASSERT_EQ(screen->DummyCards().size(), 5u);
    ASSERT_EQ(screen->RewardCards().size(), 5u);
    EXPECT_TRUE(Active(*screen, "Panel/ChooseText"));
    // Only one frame has passed since opening. The card must stay face down and keep its button,
    // or the repeated tap below would fail.
    TapDummy(screen, 2);
    EXPECT_TRUE(Helper::GetOpenedCardIndices().empty()) << "input is not allowed yet";
    Tick(1);
    TapDummy(screen, 2);
    EXPECT_EQ(Helper::GetOpenedCardIndices(), std::vector<int>{2});
    EXPECT_EQ(PlaceOf(screen, 0), 2) << "the first bundle where the player tapped";
    // Bundles follow the order of the taps, not the places: taps on 2, 0 and 4 turn up bundles 0,
    // 1 and 2.
    TapDummy(screen, 0);
    EXPECT_FALSE(screen->IsSelectionComplete());
    TapDummy(screen, 4);
    EXPECT_TRUE(screen->IsSelectionComplete());
    EXPECT_EQ(Helper::GetOpenedCardIndices(), (std::vector<int>{2, 0, 4}));
    EXPECT_EQ(PlaceOf(screen, 1), 0);
    EXPECT_EQ(PlaceOf(screen, 2), 4);
    EXPECT_FALSE(Active(*screen, "Panel/ChooseText"));
    Tick(2);
    // The same taps give the same placement, so the test can compute where the screen must have
    // put the decoys.
    const auto decoys = LimitedTimeOfferScreen::PlaceDecoys({3, 4}, {2, 0, 4}, 5);
    for (const auto& [position, bundle] : decoys) EXPECT_EQ(PlaceOf(screen, bundle), position) << bundle;
    ASSERT_TRUE(Active(*screen, "Panel/ContinueButton"));

    test::PressButton(test::PartOf(*screen, "Panel/ContinueButton"));
    Tick(1);
    EXPECT_TRUE(Helper::IsContinueClicked());
    for (int bundle : {3, 4}) EXPECT_FALSE(screen->RewardCards()[bundle]->GetGameObject()->ActiveSelf());
    // In bundle order, since the shipped bundles 0, 1 and 2 are Rare, Epic and Legendary.
    const IAPItemType singles[] = {IAPItemType::limited_time_offer_1, IAPItemType::limited_time_offer_2,
                                   IAPItemType::limited_time_offer_3};
    for (int bundle = 0; bundle < 3; ++bundle) {
        LimitedTimeOfferCard* card = screen->RewardCards()[bundle].Get();
        ASSERT_TRUE(Active(*card, "PurchaseButton")) << bundle;
        EXPECT_EQ(TextAt(*card, "PurchaseButton/Price"), IAPHelper::GetPriceString(singles[bundle]));
    }
    ASSERT_TRUE(Active(*screen, "Panel/PurchaseAllButton"));
    EXPECT_EQ(TextAt(*screen, "Panel/PurchaseAllButton/Price"),
              "Buy all for " + IAPHelper::GetPriceString(IAPItemType::limited_time_offer_7));
    EXPECT_EQ(TextAt(*screen, "Panel/DiscountBadge/Text"), "-30%");

    // Taken before buying: the coins are credited with the purchase itself, not when the reward
    // screen is collected.
    const int coins = Coins();
    test::PressButton(test::PartOf(*screen->RewardCards()[0].Get(), "PurchaseButton"));
    AnswerStore();
    EXPECT_FALSE(screen->isScreenActive) << "the purchase closes the screen";
    EXPECT_EQ(Helper::GetBoughtBundleIndices(), std::vector<int>{0});
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_EQ(RewardScreenHelper::GetRewardData(RewardScreenType::LimitedTimeOffer), std::nullopt)
        << "set when the success screen closes";
    CloseSuccessAndRewards();
    // Within one scene the screen is hidden and shown again rather than rebuilt, so the pointer
    // from the start still serves.
    ASSERT_TRUE(screen->isScreenActive) << "the offer screen comes back";
    Tick(1);
    EXPECT_TRUE(Active(*screen->RewardCards()[0].Get(), "PurchasedVisual"));
    EXPECT_FALSE(Active(*screen->RewardCards()[0].Get(), "PurchaseButton"));
    ASSERT_TRUE(Active(*screen, "Panel/PurchaseAllButton"));
    // Bundles 1 and 2 remain, Epic and Legendary, whose pair has its own product at 25 % off.
    EXPECT_EQ(screen->OfferIapItemType(), IAPItemType::limited_time_offer_6);
    EXPECT_EQ(TextAt(*screen, "Panel/DiscountBadge/Text"), "-25%");

    test::PressButton(test::PartOf(*screen->RewardCards()[1].Get(), "PurchaseButton"));
    AnswerStore();
    CloseSuccessAndRewards();
    Tick(1);
    EXPECT_FALSE(Active(*screen, "Panel/PurchaseAllButton")) << "one bundle left";
    test::PressButton(test::PartOf(*screen, "Panel/CloseButton"));
    // Two purchases have closed the screen in between, but only the player's own closing counts as
    // completion and sends the report.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(analytics->Named("limited_offer_details").size(), 1u);
    ASSERT_TRUE(Helper::IsActive());

    SwitchTo(SceneType::Menu);  // a new scene: a new screen, rebuilt from the record
    screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    Tick(1);
    // No card was tapped on this screen; the finished selection comes from the saved record alone.
    EXPECT_TRUE(screen->IsSelectionComplete());
    EXPECT_TRUE(Active(*screen->RewardCards()[2].Get(), "PurchaseButton"));
    EXPECT_FALSE(Active(*screen, "Panel/ContinueButton"));
    test::PressButton(test::PartOf(*screen->RewardCards()[2].Get(), "PurchaseButton"));
    AnswerStore();
    // The last purchase ends the offer at once, while the success and reward screens are still to
    // come.
    EXPECT_FALSE(Helper::IsActive()) << "every bundle bought";
    CloseSuccessAndRewards();  // the screen comes back, then closes by itself
    EXPECT_FALSE(screen->isScreenActive);
    EXPECT_EQ(analytics->Named("limited_offer_details").size(), 2u) << "the closing is reported";
}

// Buy-all bought with an approval that comes later records every bundle it
// holds from the store's notice, so none is sold again.
TEST_F(LimitedTimeOfferTest, ADeferredBuyAllIsRecordedWhenApproved) {
    // Writing the record directly opens the screen in its gathered phase, without tapping through
    // the cards.
    for (int position : {0, 1, 2}) Helper::SetOpenedCardIndex(position);
    Helper::SetContinueClicked();
    LimitedTimeOfferScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    Tick(1);
    ASSERT_TRUE(Active(*screen, "Panel/PurchaseAllButton"));
    // The outcome has to be set before the dialog is answered; Buy then leaves the purchase
    // pending.
    StoreSdk::SetNextOutcome(StoreSdk::Outcome::Defer);
    test::PressButton(test::PartOf(*screen, "Panel/PurchaseAllButton"));
    AnswerStore();
    // A pending purchase must not mark anything as bought, or an approval that never comes would
    // cost the player the bundles.
    EXPECT_TRUE(Helper::GetBoughtBundleIndices().empty());
    StoreSdk::ApprovePending();
    Tick(1);
    EXPECT_EQ(Helper::GetBoughtBundleIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(Helper::IsActive());
}

// What a purchase shows: the bundles' rewards then the external ones, once;
// a reward screen that cannot open (a scene load under way) still removes
// the input blocker.
TEST_F(LimitedTimeOfferTest, TheRewardsShownAfterAPurchaseAndAScreenThatCannotOpen) {
    Helper::ExternalRewards().push_back({InventoryItemType::Booster4, 1});
    // Called directly, as if the store had confirmed bundle 1. The call uses up the external
    // rewards, so a later purchase cannot show them again.
    Helper::OnPurchaseSuccess({1});
    EXPECT_TRUE(Helper::ExternalRewards().empty());
    EXPECT_EQ(Helper::GetBoughtBundleIndices(), std::vector<int>{1});
    engine::GameObject* success = engine::GameObject::Find("PurchaseSuccess");
    ASSERT_NE(success, nullptr);
    test::PressButton(test::PartOf(*success->GetTransform(), "Panel/OkButton"));
    std::vector<RewardData> expected = Helper::Rewards().Bundles[1].Rewards;
    expected.push_back({InventoryItemType::Booster4, 1});
    EXPECT_EQ(RewardScreenHelper::GetRewardData(RewardScreenType::LimitedTimeOffer), expected);

    // The load is started and deliberately not waited for, because no screen can open while it
    // runs.
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    // Earlier messages are dropped so that the search below can only find one from this call.
    Logs().Clear();
    Helper::ShowRewardScreen({{InventoryItemType::Currency1, 10}});
    // The tracked reference turns null once the object is destroyed, whereas a plain pointer would
    // dangle after the next frame.
    engine::Tracked<engine::GameObject> blocker(engine::GameObject::Find("FlowInputBlockerCanvas"));
    EXPECT_FALSE(RewardScreenHelper::RewardDataExists(RewardScreenType::LimitedTimeOffer));
    EXPECT_TRUE(Logs().Contains("LimitedTimeOfferScreen not opened")) << "the dropped screen's completion ran";
    TickFrames(1);
    EXPECT_EQ(blocker.Get(), nullptr);
    // The load is finished before the fixture is torn down.
    for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
}

// A Common bundle among the offered ones has no product: its card shows no
// purchase button, and buy-all still covers it.
TEST_F(LimitedTimeOfferTest, ACommonBundleHasNoPurchaseButton) {
    WriteBundles(9, R"({"Bundles": [{"RewardOrder": 1, "Rarity": 0, "Rewards": [{"Type": 0, "Amount": 5}]},
        {"RewardOrder": 2, "Rarity": 2, "Rewards": [{"Type": 0, "Amount": 50}]}]})");
    file = 9;
    SwitchTo(SceneType::Menu);
    // Two bundles are offered, so two opened cards already complete the selection.
    for (int position : {3, 1}) Helper::SetOpenedCardIndex(position);
    Helper::SetContinueClicked();
    LimitedTimeOfferScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    Tick(1);
    EXPECT_FALSE(Active(*screen->RewardCards()[0].Get(), "PurchaseButton"));
    EXPECT_TRUE(Active(*screen->RewardCards()[1].Get(), "PurchaseButton"));
    // Each bundle holds a single reward, so the first slot shows its amount of 5 and the second
    // stays hidden.
    EXPECT_EQ(TextAt(*screen->RewardCards()[0].Get(), "Visuals/Items/Slot0/Amount"), "x5");
    EXPECT_FALSE(Active(*screen->RewardCards()[0].Get(), "Visuals/Items/Slot1"));
    // Common with Epic gets the same product as Rare with Epic.
    EXPECT_EQ(screen->OfferIapItemType(), IAPItemType::limited_time_offer_4);
    EXPECT_TRUE(Active(*screen, "Panel/PurchaseAllButton"));
}

// The menu button is there only while the offer runs, and opens the screen.
TEST_F(LimitedTimeOfferTest, TheMenuButtonFollowsTheOffer) {
    // Looks the button up afresh on each call and treats a hidden one as absent.
    auto button = [] {
        engine::GameObject* b = engine::GameObject::Find("LimitedTimeOfferButton");
        return b && b->ActiveSelf() ? b : nullptr;
    };
    ASSERT_NE(button(), nullptr) << "the menu of an active offer";
    // Kept so that its state can still be read after it has been hidden.
    engine::GameObject* shown = button();
    test::PressButton(shown);
    TickFrames(1);
    LimitedTimeOfferScreen* screen = test::OpenScreen<LimitedTimeOfferScreen>();
    ASSERT_NE(screen, nullptr);
    test::PressButton(test::PartOf(*screen, "Panel/CloseButton"));
    Tick(1);
    EXPECT_TRUE(shown->ActiveSelf()) << "bundles are left";
    // The bundles are recorded as bought without any screen, so the offer ends while the button is
    // still showing.
    for (int bundle : {0, 1, 2}) Helper::SetBoughtBundleIndex(bundle);
    test::PressButton(shown);
    TickFrames(1);
    EXPECT_EQ(test::OpenScreen<LimitedTimeOfferScreen>(), nullptr) << "the offer has ended";
    // Shown directly, past the button's own check, because it is the closing of the screen that
    // makes the button look at the offer again.
    ScreenManager::ShowScreen(ScreenType::LimitedTimeOfferScreen);
    TickFrames(1);
    test::PressButton(test::PartOf(*screen, "Panel/CloseButton"));
    TickFrames(1);
    EXPECT_TRUE(shown->ActiveSelf());
    // The button outlasts the closing by more than one frame but by less than about a second.
    Tick(1);
    EXPECT_FALSE(shown->ActiveSelf()) << "gone a little after the completed offer's screen closed";
    SwitchTo(SceneType::Menu);
    EXPECT_EQ(button(), nullptr);
}

}  // namespace
}  // namespace quorlin
