/*
 * Checks the shop from its tables and layout rules up to whole visits in a running program. The
 * layout tests hand products or rewards to a card and read back which slots, rows and texts it
 * shows. The visit tests open a screen, press its buttons, answer the store's dialog and close the
 * success screen, because completions run only after that last step. Tests that need inventory,
 * levels or screens share a fixture and must start the program first; the others call functions or
 * single components directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/HorizontalOrVerticalLayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Shop/InGameSpecialOfferScreen.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/Monetization/Shop/ShopRewardLayouts.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using S = ShopItemType;

TEST(ShopModel, EntriesProductsGroupsAndTheShowRule) {
    IAPItemType product{};
    // Entries that are not sold for money have no product behind them, so the lookup answers
    // false.
    EXPECT_FALSE(ShopHelper::TryGetIAPType(S::SkipAdInfo, product));
    EXPECT_FALSE(ShopHelper::TryGetIAPType(S::FreeSkipAdTicket, product));
    ASSERT_TRUE(ShopHelper::TryGetIAPType(S::UnlimitedLife24Hrs, product));
    // Compared as a number, so renumbering the products fails here even if the names still match.
    EXPECT_EQ(static_cast<int>(product), 58);
    ASSERT_TRUE(ShopHelper::TryGetIAPType(S::UnlimitedLife1Hr, product));
    EXPECT_EQ(product, IAPItemType::unlimited_life_1hr);
    EXPECT_FALSE(ShopHelperItemShowConditions::CanShowItem(S::StarterPack2));
    EXPECT_TRUE(ShopHelperItemShowConditions::CanShowItem(S::StarterPack));
    // A caller that changes a group does not change the next answer.
    std::vector<S> boosters = ShopHelper::GetBoosterItems();
    boosters.clear();
    EXPECT_EQ(ShopHelper::GetBoosterItems(), (std::vector<S>{S::BoosterPack1, S::BoosterPack2, S::BoosterPack3}));
    EXPECT_EQ(ShopHelper::GetSkipAdTicketItems().size(), 6u);
    EXPECT_EQ(ShopHelper::GetNoAdsItems(), std::vector<S>{S::SpecialOffer1});
    // A round trip through the name for the values from 0 up to the count. It relies on the values
    // having no gaps, and fails if two entries share a name or one cannot be parsed back.
    for (int i = 0; i < ShopItemTypeCount; ++i) {
        const auto type = static_cast<S>(i);
        EXPECT_EQ(ShopItemTypes::Parse(ShopItemTypes::Name(type)), type) << i;
    }
}

// The boosters of a card in its rows: as many slots as boosters, rows up to
// the last slot used; more boosters than sizes take the last size.
class ShopLayoutTest : public test::EconomyFixture {
protected:
    // A sound of that type is playing now.
    static bool SoundPlaying(AudioType type) {
        std::string clip;
        for (const auto& item : AudioManager::Items())
            if (item.audioType == type) clip = item.AudioClip;
        using L = AudioManager::AudioLifetime;
        for (L lifetime : {L::Saga, L::Gameplay, L::Session})
            for (engine::AudioSource* source : AudioManager::Sources(AudioManager::AudioPlayType::Audio, lifetime))
                if (source->IsPlaying() && source->GetClip() == clip) return true;
        return false;
    }
};

TEST_F(ShopLayoutTest, BoosterSlotsAndRowsFollowTheProduct) {
    ASSERT_TRUE(StartProgram()) << Logs().AllText();
    engine::GameObject* card = engine::Templates::Instantiate("Shop/Contents/BoosterPack3");
    ASSERT_NE(card, nullptr);
    // The argument includes inactive children, so the layout is found even if its part of the card
    // is hidden.
    auto* layout = card->GetComponentInChildren<ShopBoosterLayout>(true);
    ASSERT_NE(layout, nullptr);
    auto active = [&](const std::string& path) {
        return layout->GetTransform()->Find(path)->GetGameObject()->ActiveSelf();
    };
    auto amount = [&](const std::string& slot) {
        return layout->GetTransform()->Find(slot + "/Amount")->GetComponent<engine::Text>()->GetText();
    };
    using R = RewardData;
    using T = InventoryItemType;
    // Coins are not a booster, so no slot is used. The first row stays on even when it is empty.
    layout->Prepare({R{T::Currency1, 500}});
    EXPECT_TRUE(active("Row0"));
    EXPECT_FALSE(active("Row1"));
    for (const char* slot : {"Row0/Slot0", "Row0/Slot1", "Row1/Slot2", "Row1/Slot3"}) EXPECT_FALSE(active(slot));

    // The coins in the middle take no slot: the three boosters move up into slots 0, 1 and 2. Slot
    // 2 lies in the second row, which switches that row on, and it shows "x3" for Booster3.
    layout->Prepare({R{T::Booster1, 6}, R{T::Currency1, 10}, R{T::Booster2, 6}, R{T::Booster3, 3}});
    EXPECT_TRUE(active("Row1"));
    EXPECT_TRUE(active("Row1/Slot2"));
    EXPECT_FALSE(active("Row1/Slot3"));
    EXPECT_EQ(amount("Row0/Slot0"), "x6");
    EXPECT_EQ(amount("Row1/Slot2"), "x3");

    Logs().Clear();
    // Five boosters meet four slots; the timed one counts as a booster too. The layout logs the
    // missing size and goes on with all four slots in use instead of failing.
    layout->Prepare(
        {R{T::Booster1, 1}, R{T::Booster2, 1}, R{T::Booster3, 1}, R{T::Booster4, 1}, R{T::Booster1Timed, 60}});
    EXPECT_TRUE(Logs().Contains("no size for 5 boosters"));
    EXPECT_TRUE(active("Row1/Slot3"));
}

TEST(ShopRewardTexts, AmountsAndTheSkipAdOfferText) {
    engine::GameObject* object = engine::GameObject::Create("Text");
    object->AddComponent<engine::Text>();
    auto* item = object->AddComponent<ShopTextItem>();
    item->isSkipAdSpecialOffer = true;
    item->UpdateVisuals({InventoryItemType::SkipAdTicket, 5});
    // The offer text has its own form, with a space after the x and a second line. The plain form
    // below is "x3".
    EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(), "x 5\nTickets");
    item->isSkipAdSpecialOffer = false;
    item->isStartingWithX = true;
    item->UpdateVisuals({InventoryItemType::Booster1, 3});
    EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(), "x3");
    // Removed at once, so that no object named "Text" is left for a later test to find.
    engine::GameObject::DestroyImmediate(object);
}

TEST(ShopRewardTexts, TheLargerArrangementSplitsBoostersIntoRows) {
    struct Row {
        int n;
        bool heart;
        std::vector<int> rows;
    };
    // Each split adds up to the number of boosters. With the heart a row holds at most three,
    // without it up to four: 7 becomes 3, 2, 2 beside the heart and 4, 3 without it. Zero boosters
    // and the unsupported 10 both give no rows, so a caller must not read the first row unchecked.
    const std::vector<Row> rows{{0, false, {}},     {2, true, {2}},       {3, true, {2, 1}},    {3, false, {3}},
                                {4, false, {2, 2}}, {6, true, {3, 3}},    {7, true, {3, 2, 2}}, {7, false, {4, 3}},
                                {8, false, {4, 4}}, {9, true, {3, 3, 3}}, {10, false, {}}};
    for (const Row& r : rows)
        EXPECT_EQ(ShopBoosterObjectPositioner::Distribution(r.n, r.heart), r.rows) << r.n << (r.heart ? " with" : "");
}

// Each visit of the shop has its own completion: a purchase in the second
// visit runs the second's, and with hideScreenAfterPurchase the shop closes
// once the success screen is closed.
TEST_F(ShopLayoutTest, APurchaseRunsTheCompletionOfItsOwnVisit) {
    ASSERT_TRUE(StartProgram()) << Logs().AllText();
    std::vector<std::string> ran;
    auto open = [&](const char* name, bool hide) {
        auto parameters = std::make_shared<ShopScreenParameters>();
        parameters->source = "shop";
        parameters->hideScreenAfterPurchase = hide;
        // The name is captured by value because the completion runs long after this lambda has
        // returned; the list is captured by reference and lives as long as the test.
        parameters->onPurchaseComplete = [&ran, name] { ran.push_back(name); };
        ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters));
    };
    open("first", false);
    ShopScreen* shop = test::OpenScreen<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    ShopItem* first = shop->Item(S::Coin1);
    shop->ExitButtonClicked();
    open("second", true);
    // The cards are reused between visits, so a completion left over from the first visit would
    // still be attached to this one if opening did not replace it.
    ASSERT_EQ(shop->Item(S::Coin1), first) << "the same cards";
    const int coins = Coins();
    test::PressButton(test::PartOf(*first, "Button"));
    ASSERT_TRUE(TickUntil([] { return sdk::StoreSdk::IsDialogOpen(); }, 5));
    ASSERT_TRUE(sdk::StoreSdk::PressBuy());
    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::PurchaseSuccess); }, 10));
    EXPECT_EQ(Coins(), coins + 1000);
    // The coins are already paid at this point, but the completion waits until the player closes
    // the success screen.
    EXPECT_TRUE(ran.empty());
    test::PressButton(test::PartOf(*engine::GameObject::Find("PurchaseSuccess")->GetTransform(), "Panel/OkButton"));
    // One entry, and it is the second: the first visit's completion neither runs in its place nor
    // alongside it.
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::ShopScreen));
}

// The larger arrangement: icons from the template fill the rows, each icon
// places its amount text, the texts take the boosters' amounts in order and
// the coin text the coins; a second product clears the first's icons.
TEST_F(ShopLayoutTest, TheLargerArrangementBuildsIconsTextsAndCoins) {
    ASSERT_TRUE(StartProgram()) << Logs().AllText();
    // The fixture templates are written below the test's own data folder, so the shipped ones are
    // not touched.
    const std::filesystem::path folder = DataDir() / "templates";
    std::filesystem::create_directories(folder / "ShopFixture");
    auto write = [&](const char* name, const nlohmann::json& tree) {
        std::ofstream(folder / "ShopFixture" / (std::string(name) + ".json")) << tree.dump();
    };
    const nlohmann::json rect = {{"type", "RectTransform"}, {"sizeDelta", {120, 150}}};
    write("Amount", {{"name", "Amount"},
                     {"components",
                      {{{"type", "RectTransform"}, {"sizeDelta", {100, 40}}},
                       {{"type", "Text"}, {"text", ""}, {"fontSize", 10}},
                       {{"type", "ShopTextItem"}, {"isStartingWithX", true}}}}});
    // The icon is 150 high, halfway between the reference heights 100 and 200, which should give a
    // font halfway between 20 and 40. "Place" is set off from the centre so that a text left at
    // its default position would be noticed.
    write("Icon",
          {{"name", "Icon"},
           {"components",
            {rect,
             {{"type", "ShopTextItemPositioner"},
              {"_textPrefab", "ShopFixture/Amount"},
              {"_willAutoPositionTextItem", true},
              {"_textItemPositionReference", "Place"},
              {"_willAutoResizeFont", true},
              {"_minSize", 20},
              {"_minSizeAtHeight", 100},
              {"_maxSize", 40},
              {"_maxSizeAtHeight", 200}}}},
           {"children",
            {{{"name", "Picture"}, {"components", {rect, {{"type", "SpriteUpdater"}}}}},
             {{"name", "Place"}, {"components", {{{"type", "RectTransform"}, {"anchoredPosition", {7, -30}}}}}}}}});
    // The earlier root is kept for the last line of the test, which puts it back for the tests
    // that follow.
    const auto built = engine::Resources::BuiltRoot();
    engine::Resources::SetBuiltRoot(folder);
    const nlohmann::json row = {{"type", "HorizontalLayoutGroup"}};
    auto rowNode = [&](const char* name) {
        return nlohmann::json{{"name", name}, {"components", {{{"type", "RectTransform"}}, row}}};
    };
    // The references are paths from the card down to its children, so renaming a node means
    // changing them too. The entries in spacing and height are chosen by the number of rows in
    // use: one row takes 11 and 100, two take 12 and 200.
    engine::GameObject* card = engine::Templates::Build(
        {{"name", "Offer"},
         {"components",
          {{{"type", "RectTransform"}, {"sizeDelta", {600, 400}}},
           {{"type", "ShopBoosterObjectPositioner"},
            {"boosterBasePrefab", "ShopFixture/Icon"},
            {"rows", {"Rows/Row1", "Rows/Row2", "Rows/Row3"}},
            {"heartAndPlusParent", "Heart"},
            {"verticalLayoutRectTransform", "Rows"},
            {"textContainer", "Rows"},
            {"spriteUpdaterContainer", "Rows"},
            {"coinShopTextItem", "Coins"},
            {"spacing", {11, 12, 13}},
            {"height", {100, 200, 300}}}}},
         {"children",
          {{{"name", "Rows"},
            {"components",
             {{{"type", "RectTransform"}, {"sizeDelta", {500, 50}}},
              {{"type", "VerticalLayoutGroup"}},
              {{"type", "ShopTextContainer"}},
              {{"type", "SpriteUpdaterContainer"}}}},
            {"children", {rowNode("Row1"), rowNode("Row2"), rowNode("Row3")}}},
           {{"name", "Heart"}, {"components", {{{"type", "RectTransform"}}}}},
           {{"name", "Coins"},
            {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}, {{"type", "ShopTextItem"}}}}}}}});
    ASSERT_NE(card, nullptr);
    auto* positioner = card->GetComponent<ShopBoosterObjectPositioner>();
    ASSERT_NE(positioner, nullptr);
    engine::Transform* rows = card->GetTransform()->Find("Rows");
    // Reads the amounts of the visible icons from left to right. The text is looked for below
    // "Picture", because that is where the positioner attaches it.
    auto activeIcons = [&](const char* r) {
        std::vector<std::string> amounts;
        for (engine::Transform* icon : rows->Find(r)->Children())
            if (icon->GetGameObject()->ActiveSelf())
                amounts.push_back(icon->Find("Picture/Amount")->GetComponent<engine::Text>()->GetText());
        return amounts;
    };
    // What is expected comes from the product's own rewards, so changing the pack's amounts does
    // not break the test. It does rely on a split into one or two rows, since the checks below
    // look no further.
    const std::vector<RewardData>& rewards = IAPHelper::GetRewards(IAPItemType::booster_pack_3);
    std::vector<std::string> expected;
    int coins = 0;
    for (const RewardData& r : rewards) {
        if (InventoryHelper::IsBoosterType(r.Type)) expected.push_back("x" + std::to_string(r.Amount));
        // Only the first coin reward counts, as the card has a single coin text.
        if (r.Type == InventoryItemType::Currency1 && coins == 0) coins = r.Amount;
    }
    ASSERT_GE(expected.size(), 3u) << "the pack has boosters enough for one full row";
    positioner->Prepare(IAPItemType::booster_pack_3);
    const std::vector<int> split = ShopBoosterObjectPositioner::Distribution(static_cast<int>(expected.size()), false);
    std::vector<std::string> shown = activeIcons("Row1");
    EXPECT_EQ(shown.size(), static_cast<size_t>(split[0]));
    // The second row is appended to the first, so one comparison checks the amounts in reading
    // order across both rows.
    if (split.size() > 1) {
        const auto second = activeIcons("Row2");
        shown.insert(shown.end(), second.begin(), second.end());
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(rows->Find("Row2")->GetGameObject()->ActiveSelf(), split.size() > 1);
    EXPECT_FALSE(card->GetTransform()->Find("Heart")->GetGameObject()->ActiveSelf());
    EXPECT_EQ(rows->GetComponent<engine::HorizontalOrVerticalLayoutGroup>() != nullptr, true);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(rows)->GetSizeDelta().y, split.size() == 1 ? 100 : 200);
    EXPECT_EQ(rows->Find("Row1")->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()->GetSpacing(),
              split.size() == 1 ? 11 : 12);
    EXPECT_EQ(card->GetTransform()->Find("Coins")->GetComponent<engine::Text>()->GetText(),
              coins ? std::to_string(coins) : "");
    // The text sits where the icon's reference does, sized by the icon's 150 height.
    engine::Transform* amount = rows->Find("Row1")->Children().front()->Find("Picture/Amount");
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(amount)->GetAnchoredPosition(), (engine::Vector2{7, -30}));
    // 150 lies 50 of the 100 units above the lower height, so the size is 20 plus half of 20,
    // which is 30.
    EXPECT_EQ(amount->GetComponent<engine::Text>()->GetFontSize(), 30);

    // A product without boosters leaves no icon of the first showing.
    positioner->Prepare(IAPItemType::coin_1);
    EXPECT_TRUE(activeIcons("Row1").empty());
    EXPECT_TRUE(activeIcons("Row2").empty());
    engine::Resources::SetBuiltRoot(built);
}

TEST(ShopRewardTexts, TheAmountFontFollowsTheIconHeight) {
    struct Case {
        float height;
        int size;
    };
    // 20 at height 100 up to 40 at 200: halfway is halfway, outside is clamped.
    for (const Case c : {Case{150, 30}, Case{100, 20}, Case{50, 20}, Case{200, 40}, Case{400, 40}, Case{125, 25}})
        EXPECT_EQ(ShopTextItemPositioner::FontSizeForHeight(c.height, 20, 100, 40, 200), c.size) << c.height;
    // Equal reference heights always give the smaller size.
    EXPECT_EQ(ShopTextItemPositioner::FontSizeForHeight(500, 20, 100, 40, 100), 20);
}

// The free skip-ad ticket from level 37: the claim hides the card for good,
// blocks the shop while a copy of the ticket flies to the shop's ticket
// target with the "x2Fly" sound, and releases the held-back ticket on arrival.
TEST_F(ShopLayoutTest, TheFreeTicketFliesToTheTargetAndIsGivenOnce) {
    ASSERT_TRUE(StartProgram()) << Logs().AllText();
    // One below the limit, so the first visit tests the boundary itself.
    LevelHelper::SetLevelIndex(36);
    auto open = [] {
        auto parameters = std::make_shared<ShopScreenParameters>();
        parameters->source = "shop";
        ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters));
    };
    open();
    ShopScreen* shop = test::OpenScreen<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    // The card is inactive at this level, so the search has to include inactive children.
    auto* card = shop->GetGameObject()->GetComponentInChildren<FreeSkipAdShopItem>(true);
    ASSERT_NE(card, nullptr) << "the card is in the shipped layout";
    EXPECT_FALSE(card->GetGameObject()->ActiveSelf()) << "not below level 37";
    shop->ExitButtonClicked();
    LevelHelper::SetLevelIndex(37);
    open();
    // The card checks the level again here; without a new check it would keep the hidden state
    // from level 36.
    card->UpdateActivity();
    ASSERT_TRUE(card->GetGameObject()->ActiveSelf());

    // From the bottom of the list, the list brings the card into view.
    auto* scroll = shop->GetTransform()->Find("Panel/ItemsScroll")->GetComponent<engine::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0);
    // The content's y is largest at the bottom of the list and falls while the list moves up
    // towards the card.
    const float bottom = scroll->GetContent()->GetAnchoredPosition().y;
    ASSERT_GT(bottom, 0) << "the list is longer than the view";
    shop->ScrollToFreeSkipAd();
    Tick(0.2);
    EXPECT_FLOAT_EQ(scroll->GetContent()->GetAnchoredPosition().y, bottom) << "waits 0.3 s";
    // Together with the 0.2 s above this makes 1.5 s, enough for the 0.3 s wait and the movement
    // after it.
    Tick(1.3);
    engine::Vector3 view[4], placed[4];
    scroll->GetViewport()->GetWorldCorners(view);
    card->GetGameObject()->GetRectTransform()->GetWorldCorners(placed);
    EXPECT_LT(scroll->GetContent()->GetAnchoredPosition().y, bottom);
    // Corner 0 is the lower left and corner 1 the upper left, in world space, so the card and the
    // view can be compared directly. The 0.01 allows for rounding.
    EXPECT_GE(placed[0].y, view[0].y - 0.01f) << "the card's bottom is in view";
    EXPECT_LE(placed[1].y, view[1].y + 0.01f) << "the card's top is in view";

    const int tickets = InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket);
    engine::Transform* blocker = shop->GetTransform()->Find("ClickBlocker");
    test::PressButton(test::PartOf(*card, "ClaimButton"));
    EXPECT_FALSE(card->GetGameObject()->ActiveSelf()) << "hidden at once";
    EXPECT_TRUE(blocker->GetGameObject()->ActiveSelf());
    // The ticket is booked with the claim, not on arrival. Only the count that leaves out
    // held-back items, asked for with the second argument, stays behind until the copy lands.
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket), tickets + 1);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket, true), tickets)
        << "held back while it flies";
    EXPECT_EQ(analytics->Named("inventory_gain").size(), 1u);
    // A short step, so that the sound is checked while the ticket is still in the air; the 1.0 s
    // below then covers the rest of the flight.
    Tick(0.05);
    EXPECT_TRUE(SoundPlaying(AudioType::x2Fly));
    Tick(1.0);
    // The blocker must go again after the flight, or the shop would stay closed to input.
    EXPECT_FALSE(blocker->GetGameObject()->ActiveSelf());
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket, true), tickets + 1);
    EXPECT_EQ(engine::GameObject::Find("Ticket(Clone)"), nullptr) << "the copy is gone";

    // Later visits, and the next scene's shop, have no free ticket.
    shop->ExitButtonClicked();
    open();
    EXPECT_FALSE(card->GetGameObject()->ActiveSelf());
    // The button of the hidden card is pressed directly, which shows that the claim itself is
    // refused and not merely out of reach.
    test::PressButton(test::PartOf(*card, "ClaimButton"));
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket), tickets + 1);
    // A newly built card hides too, so the claim is remembered outside the card that made it.
    engine::GameObject* fresh = engine::Templates::Instantiate("Shop/Contents/FreeSkipAdTicket");
    EXPECT_FALSE(fresh->ActiveSelf());
}

// The no-ads offer inside a level sells special_offer_1 with its own source;
// the purchase hides it and then runs the completion it was opened with.
TEST_F(ShopLayoutTest, TheInLevelNoAdsOfferSellsTheNoAdsProductAndCompletes) {
    ASSERT_TRUE(StartProgram()) << Logs().AllText();
    engine::GameObject* screen = engine::Templates::Instantiate("Shop/Contents/Coin1");
    ASSERT_NE(screen, nullptr);
    // The card that came with the template is removed at once, so that GetComponent below finds
    // the new ShopItem. Prepare then has to turn that blank card into the one for special_offer_1.
    engine::GameObject::DestroyImmediate(screen->GetComponent<ShopItem>());
    auto* offer = screen->AddComponent<InGameSpecialOfferScreen>();
    screen->AddComponent<ShopItem>();
    int completed = 0;
    auto parameters = std::make_shared<OnCompleteScreenParameters>();
    // Counted instead of flagged, so that a completion running twice would fail the test.
    parameters->onComplete = [&completed] { ++completed; };
    offer->Prepare(parameters);
    auto* card = screen->GetComponent<ShopItem>();
    EXPECT_EQ(card->iapType(), IAPItemType::special_offer_1);
    EXPECT_EQ(card->purchaseSource(), "banner_close_in_game");
    test::PressButton(test::PartOf(*card, "Button"));
    ASSERT_TRUE(TickUntil([] { return sdk::StoreSdk::IsDialogOpen(); }, 5));
    ASSERT_TRUE(sdk::StoreSdk::PressBuy());
    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::PurchaseSuccess); }, 10));
    // The store has approved the purchase, yet the offer is still active and nothing has
    // completed. Both wait for the OK button on the success screen.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(offer->isScreenActive);
    test::PressButton(test::PartOf(*engine::GameObject::Find("PurchaseSuccess")->GetTransform(), "Panel/OkButton"));
    EXPECT_FALSE(offer->isScreenActive);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(AdManagerAdapter::IsNoAd());
}

}  // namespace
}  // namespace quorlin
