/*
 * Runs the started program against a fake store to check which special offer a player is shown and
 * what a purchase records. Offers are seven steps counted from 0, so step 0 is the no-ads offer
 * SpecialOffer1 and step 6 is SpecialOffer7. The first tests ask SpecialOfferHelper directly; the
 * later ones go through the flow step or the shop, press real buttons, answer the store dialog and
 * then read the kept steps back. Each test calls Start itself, and configuration switches changed
 * after that go through Switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferFlowItem.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferHelper.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferScreen.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferScreenParameters.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferShopItem.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using S = ShopItemType;
using Steps = SpecialOfferHelper::Steps;
using sdk::StoreSdk;

// The switches the offers read, set through the configuration as a remote
// document would; the pop-up is on.
class SpecialOfferTest : public test::EconomyFixture {
protected:
    // Kept apart from the fixture's set-up so that a test can prepare the store first, as the
    // restore test does with a product already owned. The callback is registered before
    // StartProgram, so the provider joins as soon as the configuration is ready.
    void Start() {
        Initializer::RegisterInitializationCompleteCallback(InitializableType::Config, [this] {
            // Capturing this rather than the three values lets the provider read the fields at the
            // moment a key is asked for, so a later change to them takes effect.
            ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
                auto flag = [](bool v) { return std::optional<std::string>(v ? "true" : "false"); };
                if (key == ConfigKey::SpecialOfferAutoPopUpEnabled) return flag(popUp);
                if (key == ConfigKey::SubscriptionEnabled) return flag(subscriptions);
                if (key == ConfigKey::NoAdsStructureEnabled) return flag(noAdsStructure);
                // Keys other than the three above get no answer from this provider.
                return std::nullopt;
            });
        });
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
    }
    // Both switches are set together, so a call states the whole situation. The cache is cleared
    // last; without that a value read earlier could still answer in place of the new one.
    void Switch(bool subs, bool structure) {
        subscriptions = subs;
        noAdsStructure = structure;
        ConfigCacheSystem::Clear();
    }
    // Builds the seven flags from zero-based step numbers: Bought({0, 2}) is true at 0 and 2 and
    // false elsewhere. Nothing checks the range, so pass only 0 to 6.
    static Steps Bought(std::initializer_list<int> steps) {
        Steps s{};
        for (int step : steps) s[static_cast<size_t>(step)] = true;
        return s;
    }
    // The pop-up's answer for a win that brought the player to `level`.
    static std::pair<bool, ScreenType> PopUp(int level) {
        // The level is both stored and passed as an argument, so the helper sees the same level
        // whichever of the two it uses. The screen starts as None and comes back even when the
        // answer is false, which lets a case check the chosen step on a level without a pop-up.
        LevelHelper::SetLevelIndex(level);
        ScreenType screen = ScreenType::None;
        const bool shown = SpecialOfferHelper::ShouldShowOfferScreen(SpecialOfferTrackType::Normal, level, screen);
        return {shown, screen};
    }
    // Returns void because the ASSERT macros need it. A failure here ends this helper, not the
    // test that called it.
    static void PressBuyInDialog() {
        ASSERT_TRUE(StoreSdk::IsDialogOpen());
        ASSERT_TRUE(StoreSdk::PressBuy());
    }
    // The source tells the shop where the player came from and changes which offers it shows. One
    // frame passes before the screen is looked up; the result can be null, so check it before use.
    ShopScreen* OpenShop(const std::string& source) {
        auto parameters = std::make_shared<ShopScreenParameters>();
        parameters->source = source;
        EXPECT_TRUE(ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters));
        TickFrames(1);
        return test::OpenScreen<ShopScreen>();
    }
    // Keeps the order of the shop's own items, which the comparisons rely on. Cards of other kinds
    // drop out by the cast, and special-offer cards that exist but are switched off drop out by
    // the active check.
    static std::vector<S> VisibleOffers(const ShopScreen& shop) {
        std::vector<S> shown;
        for (const auto& [entry, card] : shop.Items())
            if (dynamic_cast<SpecialOfferShopItem*>(card.Get()) && card.Get()->GetGameObject()->ActiveSelf())
                shown.push_back(entry);
        return shown;
    }
    // Buys a card's product through the store dialog and closes the success screen.
    void BuyCard(ShopScreen& shop, S entry) {
        // The shop must be open and the card must be in it. Both waits are bounded, so a dialog or
        // success screen that fails to come ends the helper with a failure instead of hanging the
        // run.
        ShopItem* card = shop.Item(entry);
        ASSERT_NE(card, nullptr);
        test::PressButton(test::PartOf(*card, "Button"));
        ASSERT_TRUE(TickUntil([] { return StoreSdk::IsDialogOpen(); }, 5));
        PressBuyInDialog();
        ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::PurchaseSuccess); }, 10));
        test::PressButton(test::PartOf(*engine::GameObject::Find("PurchaseSuccess")->GetTransform(), "Panel/OkButton"));
        TickFrames(1);
    }

    bool popUp = true;
    // Each test starts with these two values; Switch is the way to change them once the program
    // runs.
    bool subscriptions = false;
    bool noAdsStructure = true;
};

// Goes from a new player to one who owns every step. The state builds up: no-ads, once held, stays
// held for all the later expectations.
TEST_F(SpecialOfferTest, PopUpLevelsAndTheStepTheyOffer) {
    Start();
    struct Case {
        int level;
        bool shown;
        ScreenType screen;
    };
    using ST = ScreenType;
    // Nothing bought, subscriptions off, the no-ads structure on: the no-ads
    // offer on 11, 14 and 17, the first bundle elsewhere.
    for (const Case& c :
         {Case{11, true, ST::SpecialOffer1}, Case{14, true, ST::SpecialOffer1}, Case{17, false, ST::SpecialOffer1},
          Case{18, true, ST::SpecialOffer2}, Case{24, true, ST::SpecialOffer2}, Case{30, false, ST::None},
          Case{36, true, ST::SpecialOffer2}, Case{42, true, ST::SpecialOffer2}, Case{12, false, ST::SpecialOffer2},
          Case{10, false, ST::SpecialOffer2}}) {
        // The pair is compared whole, so a level without a pop-up must still name the right
        // screen: 17 gives false with SpecialOffer1, 12 gives false with SpecialOffer2, and 30
        // gives false with None.
        EXPECT_EQ(PopUp(c.level), std::make_pair(c.shown, c.screen)) << c.level;
    }
    // Level 11 offered SpecialOffer1 a moment ago; with the structure off the same level falls
    // through to the first bundle.
    Switch(false, false);
    EXPECT_EQ(PopUp(11), std::make_pair(true, ST::SpecialOffer2)) << "no no-ads offer without its structure";
    // With subscriptions the subscription screen sells no-ads: no offer pops
    // up until the player holds no-ads, and then never the no-ads step.
    Switch(true, true);
    // Only the yes or no is compared here, since the screen named beside a refusal is not part of
    // this rule.
    for (int level : {11, 14, 18, 24, 36}) EXPECT_FALSE(PopUp(level).first) << level;
    InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 1);
    EXPECT_EQ(PopUp(11), std::make_pair(true, ST::SpecialOffer2));
    Switch(false, true);
    // Steps 0 to 2 are bought, so the first free one is 3, which is SpecialOffer4: the screen's
    // number is the step plus one.
    SpecialOfferHelper::SetSpecialOfferSteps(Bought({0, 1, 2}));
    EXPECT_EQ(PopUp(18), std::make_pair(true, ST::SpecialOffer4));
    SpecialOfferHelper::SetSpecialOfferSteps(Bought({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(SpecialOfferHelper::GetStep(SpecialOfferTrackType::Normal), 6) << "the last step repeats";
    EXPECT_EQ(PopUp(24), std::make_pair(true, ST::SpecialOffer7));
    // Step 7 is one past the last, and it maps to no screen rather than to a wrong one.
    EXPECT_EQ(SpecialOfferHelper::StepToScreenType(7), ST::None);
}

// Reading the flags can also rewrite the stored text, so every case checks both the value returned
// and the text left behind.
TEST_F(SpecialOfferTest, TheBoughtStepsAreKeptAsSevenFlags) {
    Start();
    using P = SpecialOfferHelper::PersistedTypes;
    struct Case {
        const char* stored;
        Steps read;
        const char* storedAfter;
    };
    // Empty text becomes seven false flags, and a short list is filled up with false. A list of
    // eight is read by its first seven, giving steps 1 and 6, and its text keeps the eighth flag.
    // Text that is no list reads as nothing bought and stays as it was.
    const Case cases[] = {
        {"", Bought({}), "[false,false,false,false,false,false,false]"},
        {"[true]", Bought({0}), "[true,false,false,false,false,false,false]"},
        {"[false,true,false,false,false,false,true,true]", Bought({1, 6}),
         "[false,true,false,false,false,false,true,true]"},
        {"not a list", Bought({}), "not a list"},
    };
    for (const Case& c : cases) {
        PersistenceManager::Set(P::BoughtSpecialOffers, std::string(c.stored));
        // The read has to come before the check of the stored text, because it is the read that
        // fills up an empty or short list.
        EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(), c.read) << c.stored;
        EXPECT_EQ(PersistenceManager::Get(P::BoughtSpecialOffers), c.storedAfter) << c.stored;
    }
    // The last case left unreadable text behind; emptying it lets the purchase below start from no
    // bought steps.
    PersistenceManager::Set(P::BoughtSpecialOffers, std::string());
    int updates = 0;
    auto counted = SpecialOfferHelper::OnSpecialOfferUpdate().Subscribe([&] { ++updates; });
    SpecialOfferHelper::SpecialOfferBought(SpecialOfferTrackType::Normal, 21);
    EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(), Bought({6})) << "special_offer_7's value is step 6";
    // Valid steps end at 6, so 9 is refused with an error in the log. It raises no update either:
    // the count stays at the 1 from the purchase above.
    SpecialOfferHelper::SetSpecialOfferStep(9);
    EXPECT_TRUE(Logs().Contains("no special-offer step 9", engine::LogLevel::Error));
    EXPECT_EQ(updates, 1);
}

// Checks the choice of shop offers without opening the shop. The two flags passed to the helper,
// ego and life, describe the kind of visit.
TEST_F(SpecialOfferTest, TheShopOffersTheFirstUnboughtBundlesForItsSource) {
    Start();
    struct Case {
        Steps bought;
        bool subs;
        bool ego;
        bool life;
        std::vector<S> shown;
    };
    // A plain visit gets the first two free steps, so with 0 to 2 bought it gets SpecialOffer4 and
    // SpecialOffer5. An ego visit gets one bundle and skips the no-ads offer, and subscriptions
    // skip that offer too. With steps 0 to 5 bought one offer is left, and with all seven bought
    // SpecialOffer7 is still shown.
    const Case cases[] = {
        {Bought({}), false, false, false, {S::SpecialOffer1, S::SpecialOffer2}},
        {Bought({}), false, true, false, {S::SpecialOffer2}},
        {Bought({}), true, false, false, {S::SpecialOffer2, S::SpecialOffer3}},
        {Bought({0, 1, 2}), false, false, false, {S::SpecialOffer4, S::SpecialOffer5}},
        {Bought({0, 1, 2, 3, 4, 5}), false, false, false, {S::SpecialOffer7}},
        {Bought({0, 1, 2, 3, 4, 5, 6}), false, true, false, {S::SpecialOffer7}},
        // No bundle of the catalogue holds unlimited lives.
        {Bought({}), false, false, true, {}},
    };
    for (const Case& c : cases) {
        // Steps and switches are both set again for each row, so no row depends on the one before
        // it.
        SpecialOfferHelper::SetSpecialOfferSteps(c.bought);
        Switch(c.subs, true);
        EXPECT_EQ(SpecialOfferHelper::GetBundleSpecialOffersToShow(c.ego, c.life), c.shown)
            << "ego " << c.ego << " life " << c.life << " subscriptions " << c.subs;
    }
}

// After a win on level 11 the flow step opens the no-ads offer; bought
// through the store dialog, it marks step 0 and shows the success screen,
// whose close lets the flow go on, once.
TEST_F(SpecialOfferTest, ThePopUpSellsItsStepAndLetsTheFlowGoOnOnce) {
    Start();
    // Level 11 is one on which the no-ads offer pops up while step 0 is unbought.
    LevelHelper::SetLevelIndex(11);
    int completions = 0;
    SpecialOfferFlowItem(false).Process([&] { ++completions; });
    EXPECT_EQ(completions, 1) << "no pop-up without a win";
    // The count stays at 1 below because the callback now waits with the screen instead of running
    // at once.
    SpecialOfferFlowItem(true).Process([&] { ++completions; });
    TickFrames(1);
    auto* offer = test::OpenScreen<SpecialOfferScreen>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetName(), "SpecialOffer1");
    EXPECT_EQ(completions, 1);
    auto* price = test::PartOf(*offer, "Panel/BuyButton/Price")->GetComponent<engine::Text>();
    // The label is compared with the helper's own price text, so the test does not depend on a
    // particular amount or currency.
    EXPECT_EQ(price->GetText(), IAPHelper::GetPriceString(IAPItemType::special_offer_1));
    test::PressButton(test::PartOf(*offer, "Panel/BuyButton"));
    ASSERT_TRUE(TickUntil([] { return StoreSdk::IsDialogOpen(); }, 5));
    EXPECT_EQ(StoreSdk::DialogProductId(), "special_offer_1");
    PressBuyInDialog();
    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::PurchaseSuccess); }, 10));
    // The offer closes on success, but its completion is handed on to the success screen; running
    // it here would let the flow move on underneath that screen.
    EXPECT_FALSE(offer->isScreenActive);
    EXPECT_EQ(completions, 1) << "the flow waits for the success screen";
    EXPECT_TRUE(SpecialOfferHelper::IsNoAdsBought());
    EXPECT_TRUE(AdManagerAdapter::IsNoAd());
    test::PressButton(test::PartOf(*engine::GameObject::Find("PurchaseSuccess")->GetTransform(), "Panel/OkButton"));
    TickFrames(1);
    EXPECT_EQ(completions, 2);

    // The next pop-up is the first bundle; closed, it lets the flow go on.
    LevelHelper::SetLevelIndex(14);
    // Level 14 would offer no-ads to a new player. Step 0 was bought above, so the first free step
    // is now 1 and SpecialOffer2 opens.
    SpecialOfferFlowItem(true).Process([&] { ++completions; });
    TickFrames(1);
    offer = test::OpenScreen<SpecialOfferScreen>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetName(), "SpecialOffer2");
    test::PressButton(test::PartOf(*offer, "Panel/CloseButton"));
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(offer->isScreenActive);

    // A failed purchase marks nothing.
    SpecialOfferFlowItem(true).Process([&] { ++completions; });
    TickFrames(1);
    // The outcome has to be set before the purchase is answered; it applies to the next one.
    StoreSdk::SetNextOutcome(StoreSdk::Outcome::Fail);
    test::PressButton(test::PartOf(*offer, "Panel/BuyButton"));
    ASSERT_TRUE(TickUntil([] { return StoreSdk::IsDialogOpen(); }, 5));
    PressBuyInDialog();
    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::PurchaseFail); }, 10));
    EXPECT_EQ(completions, 3);
    test::PressButton(test::PartOf(*engine::GameObject::Find("PurchaseFail")->GetTransform(), "Panel/OkButton"));
    // Closing the failure screen lets the flow go on as well, which takes the count from 3 to 4
    // and leaves the player able to continue.
    EXPECT_EQ(completions, 4);
    // Only step 0 is set, from the first purchase; the failed try at step 1 left no mark.
    EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(), Bought({0}));
}

// What the store hands back at its start (bought before a reinstall): any
// product granting no-ads marks the no-ads step; a bundle marks nothing.
struct RestoreCase {
    // The store's product id. It also becomes the test's name, so it may hold only letters, digits
    // and underscores.
    const char* product;
    // Steps expected to be marked after the restore; empty when the product marks none.
    std::vector<int> bought;
};
// GoogleTest finds this by argument-dependent lookup and prints the product id for a failing case
// instead of raw bytes.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.product; }
// Adds the parameter to the fixture above, so Start and the other helpers work here unchanged.
class SpecialOfferRestoreTest : public SpecialOfferTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(SpecialOfferRestoreTest, ARestoredNoAdsProductMarksTheNoAdsStepOnly) {
    // Ownership must be set before Start, because the store hands back owned products while it
    // starts.
    StoreSdk::Own(GetParam().product);
    Start();
    Tick(1);
    EXPECT_TRUE(Logs().Contains(std::string("IAP Restored => ") + GetParam().product)) << Logs().AllText();
    // Filled by hand because Bought takes an initializer list, while the parameter holds a vector.
    Steps expected{};
    for (int step : GetParam().bought) expected[static_cast<size_t>(step)] = true;
    EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(), expected);
}

// The lifetime subscription is no special offer, yet it grants no-ads and so marks step 0 just as
// special_offer_1 does.
INSTANTIATE_TEST_SUITE_P(EachProduct, SpecialOfferRestoreTest,
                         ::testing::Values(RestoreCase{"special_offer_1", {0}}, RestoreCase{"lifetime_sub", {0}},
                                           RestoreCase{"special_offer_2", {}}),
                         [](const auto& test) { return std::string(test.param.product); });

// A deferred payment approved after the screen went (a scene change in
// between) is still recorded: the bundle is never sold twice.
TEST_F(SpecialOfferTest, ABundleApprovedLaterIsRecorded) {
    Start();
    // Level 18 with nothing bought opens SpecialOffer2, which is step 1.
    LevelHelper::SetLevelIndex(18);
    int completions = 0;
    SpecialOfferFlowItem(true).Process([&] { ++completions; });
    TickFrames(1);
    auto* offer = test::OpenScreen<SpecialOfferScreen>();
    ASSERT_NE(offer, nullptr);
    StoreSdk::SetNextOutcome(StoreSdk::Outcome::Defer);
    test::PressButton(test::PartOf(*offer, "Panel/BuyButton"));
    ASSERT_TRUE(TickUntil([] { return StoreSdk::IsDialogOpen(); }, 5));
    PressBuyInDialog();
    Tick(1);
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    // The frame limit keeps a scene load that never ends from hanging the test.
    for (int i = 0; i < 900 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    EXPECT_EQ(completions, 1) << "the screen went with its scene and let its caller go on";
    // A deferred payment is not yet a purchase, so nothing may be marked before the approval.
    EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(), Bought({}));
    // Read just before the approval, so the rise waited for below can only come from the bundle's
    // own coins.
    const int coins = Coins();
    EXPECT_EQ(StoreSdk::ApprovePending(), 1);
    ASSERT_TRUE(TickUntil([&] { return Coins() > coins; }, 10)) << Logs().AllText();
    EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(), Bought({1}));
    // Step 1 is now taken, so the first two free steps are 0 and 2.
    EXPECT_EQ(SpecialOfferHelper::GetBundleSpecialOffersToShow(false, false),
              (std::vector<S>{S::SpecialOffer1, S::SpecialOffer3}));
}

// The shop's special-offer cards: the first two unbought steps; each bought
// card gives way to the next; the last bundle stays; the end-game offer's
// visit shows one bundle and never the no-ads offer.
TEST_F(SpecialOfferTest, ShopCardsGiveWayToTheNextStepUntilTheLastStays) {
    Start();
    ShopScreen* shop = OpenShop("shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(VisibleOffers(*shop), (std::vector<S>{S::SpecialOffer1, S::SpecialOffer2}));
    // Entry i lists the cards expected after buying entry i of the next list, so the two must stay
    // the same length and in the same order.
    const std::vector<std::vector<S>> after{{S::SpecialOffer2, S::SpecialOffer3},
                                            {S::SpecialOffer3, S::SpecialOffer4},
                                            {S::SpecialOffer4, S::SpecialOffer5},
                                            {S::SpecialOffer5, S::SpecialOffer6},
                                            {S::SpecialOffer6, S::SpecialOffer7},
                                            {S::SpecialOffer7},
                                            {S::SpecialOffer7}};
    const std::vector<S> buy{S::SpecialOffer1, S::SpecialOffer2, S::SpecialOffer3, S::SpecialOffer4,
                             S::SpecialOffer5, S::SpecialOffer6, S::SpecialOffer7};
    // All seven purchases run in one open shop, so the cards must refresh in place. Buying
    // SpecialOffer1 leaves 2 and 3; buying SpecialOffer6 leaves only 7, which remains even after
    // it is bought.
    for (size_t i = 0; i < buy.size(); ++i) {
        SCOPED_TRACE(ShopItemTypes::Name(buy[i]));
        BuyCard(*shop, buy[i]);
        EXPECT_EQ(VisibleOffers(*shop), after[i]);
    }
    EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(), Bought({0, 1, 2, 3, 4, 5, 6}));
    shop->ExitButtonClicked();

    // With the steps cleared, a plain visit would show SpecialOffer1 and SpecialOffer2 again, so
    // the single card below is due to the source alone.
    SpecialOfferHelper::SetSpecialOfferSteps(Bought({}));
    shop = OpenShop("ego_out-of-moves");
    EXPECT_EQ(VisibleOffers(*shop), std::vector<S>{S::SpecialOffer2});
}

}  // namespace
}  // namespace quorlin
