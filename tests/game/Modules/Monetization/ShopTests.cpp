#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/Monetization/Shop/ShopRewardLayouts.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"
#include "game/Modules/UI/ScreenManager.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using S = ShopItemType;

TEST(ShopModel, EntriesProductsGroupsAndTheShowRule) {
    IAPItemType product{};
    EXPECT_FALSE(ShopHelper::TryGetIAPType(S::SkipAdInfo, product));
    EXPECT_FALSE(ShopHelper::TryGetIAPType(S::FreeSkipAdTicket, product));
    ASSERT_TRUE(ShopHelper::TryGetIAPType(S::UnlimitedLife24Hrs, product));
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
    for (int i = 0; i < ShopItemTypeCount; ++i) {
        const auto type = static_cast<S>(i);
        EXPECT_EQ(ShopItemTypes::Parse(ShopItemTypes::Name(type)), type) << i;
    }
}

// The boosters of a card in its rows: as many slots as boosters, rows up to
// the last slot used; more boosters than sizes take the last size.
class ShopLayoutTest : public test::EconomyFixture {};

TEST_F(ShopLayoutTest, BoosterSlotsAndRowsFollowTheProduct) {
    ASSERT_TRUE(StartProgram()) << Logs().AllText();
    engine::GameObject* card = engine::Templates::Instantiate("Shop/Contents/BoosterPack3");
    ASSERT_NE(card, nullptr);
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
    layout->Prepare({R{T::Currency1, 500}});
    EXPECT_TRUE(active("Row0"));
    EXPECT_FALSE(active("Row1"));
    for (const char* slot : {"Row0/Slot0", "Row0/Slot1", "Row1/Slot2", "Row1/Slot3"}) EXPECT_FALSE(active(slot));

    layout->Prepare({R{T::Booster1, 6}, R{T::Currency1, 10}, R{T::Booster2, 6}, R{T::Booster3, 3}});
    EXPECT_TRUE(active("Row1"));
    EXPECT_TRUE(active("Row1/Slot2"));
    EXPECT_FALSE(active("Row1/Slot3"));
    EXPECT_EQ(amount("Row0/Slot0"), "x6");
    EXPECT_EQ(amount("Row1/Slot2"), "x3");

    Logs().Clear();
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
    EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(), "x 5\nTickets");
    item->isSkipAdSpecialOffer = false;
    item->isStartingWithX = true;
    item->UpdateVisuals({InventoryItemType::Booster1, 3});
    EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(), "x3");
    engine::GameObject::DestroyImmediate(object);
}

TEST(ShopRewardTexts, TheLargerArrangementSplitsBoostersIntoRows) {
    struct Row {
        int n;
        bool heart;
        std::vector<int> rows;
    };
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
        parameters->onPurchaseComplete = [&ran, name] { ran.push_back(name); };
        ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters));
    };
    open("first", false);
    ShopScreen* shop = test::OpenScreen<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    ShopItem* first = shop->Item(S::Coin1);
    shop->ExitButtonClicked();
    open("second", true);
    ASSERT_EQ(shop->Item(S::Coin1), first) << "the same cards";
    const int coins = Coins();
    test::PressButton(test::PartOf(*first, "Button"));
    ASSERT_TRUE(TickUntil([] { return sdk::StoreSdk::IsDialogOpen(); }, 5));
    ASSERT_TRUE(sdk::StoreSdk::PressBuy());
    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::PurchaseSuccess); }, 10));
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_TRUE(ran.empty());
    test::PressButton(test::PartOf(*engine::GameObject::Find("PurchaseSuccess")->GetTransform(), "Panel/OkButton"));
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::ShopScreen));
}

}  // namespace
}  // namespace quorlin
