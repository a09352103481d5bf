/*
 * Shows one pre-booster for sale and takes the player through paying for it. Prepare keeps the
 * data to sell and fills the panel; every later step reads that data and stops if there is none.
 * With enough coins the purchase button spends the price and calls Grant. With too few it opens
 * the shop, and the sale resumes in OnShopPurchaseComplete, which looks at the last shop purchase
 * recorded by the subscription made in PrepareOnce. A finished sale leaves through the same close
 * step as the close button.
 */
#include "game/Modules/Monetization/PreBooster/PreBoosterPurchaseScreen.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Game/LevelType.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdater.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterPurchaseScreenParameters.h"
#include "game/Modules/Monetization/Shop/ShopScreenParameters.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
constexpr const char* kSource = "pre_booster_purchase_screen";
constexpr const char* kLevelTypePaths[] = {"Panel/LevelTypes/Normal", "Panel/LevelTypes/Medium",
                                           "Panel/LevelTypes/Hard", "Panel/LevelTypes/SuperHard"};

SpriteType SpriteOf(PreBoosterType type) {
    switch (type) {
        case PreBoosterType::PreBooster1: return SpriteType::PreBooster1;
        case PreBoosterType::PreBooster2: return SpriteType::PreBooster2;
        case PreBoosterType::PreBooster3: return SpriteType::PreBooster3;
    }
    // Reached only for a value outside the three enumerators, which then gets the first
    // pre-booster's icon.
    return SpriteType::PreBooster1;
}
}  // namespace

void PreBoosterPurchaseScreen::PrepareOnce() {
    WireScreenButton(*this, "Panel/CloseButton", [this] { OnCloseButtonClicked(); });
    WireScreenButton(*this, "Panel/PurchaseButton", [this] { OnPurchaseButtonClicked(); });
    // Subscribed once for all showings of the screen. The bought event has to arrive before the
    // shop's completion callback, because OnShopPurchaseComplete decides from this track what was
    // sold.
    _itemBought = IAPHelper::SubscribeOnItemBought(engine::WeakCall(
        this, [](PreBoosterPurchaseScreen& self, const IAPTrack& track) { self._lastPurchasedIapTrack = track; }));
}

void PreBoosterPurchaseScreen::OnDestroy() { _itemBought.Reset(); }

void PreBoosterPurchaseScreen::SetText(const char* path, const std::string& text) {
    if (auto* label = ChildComponent<engine::Text>(*this, path)) label->SetText(text);
}

void PreBoosterPurchaseScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto own = std::dynamic_pointer_cast<PreBoosterPurchaseScreenParameters>(parameters);
    // A null or differently typed parameter object clears the data, so a reopened screen can't
    // sell the pre-booster of an earlier visit. The pointer is borrowed: the data must outlive its
    // use here, including the time spent in the shop.
    _data = own ? own->Data : nullptr;
    if (!_data) return;
    SetText("Panel/PurchaseButton/Price", std::to_string(_data->Price));
    SetText("Panel/Count", "x" + std::to_string(_data->PurchaseRewardAmount));
    SetText("Panel/Name", _data->BoosterName);
    if (engine::Transform* descriptions = GetTransform()->Find("Panel/Descriptions"))
        for (engine::Transform* child : descriptions->Children())
            if (auto* text = child->GetGameObject()->GetComponent<engine::Text>())
                text->SetText(_data->BoosterDescription);
    const int type = static_cast<int>(LevelHelper::GetLevelType(LevelHelper::GetLevelIndex()));
    // The level type's number is the index into kLevelTypePaths, so the two orders must agree.
    // Type 2 turns on "Hard" and turns off the other three; a number outside 0 to 3 turns off all
    // four.
    for (int i = 0; i < 4; ++i)
        if (engine::Transform* t = GetTransform()->Find(kLevelTypePaths[i])) t->GetGameObject()->SetActive(type == i);
    if (auto* icon = ChildComponent<SpriteUpdater>(*this, "Panel/Icon"))
        icon->UpdateSprite(SpriteOf(_data->Type), SpriteStyle::Default);
}

void PreBoosterPurchaseScreen::OnCloseButtonClicked() {
    HideScreen();
    ScreenManager::ShowScreen(ScreenType::PreBoosterScreen);
}

void PreBoosterPurchaseScreen::OnPurchaseButtonClicked() {
    if (!_data) return;
    // Holding exactly the price is enough: at a price of 100, 100 coins buy and 99 open the shop.
    if (InventoryHelper::GetInventoryItem(InventoryItemType::Currency1) < _data->Price) {
        auto shop = std::make_shared<ShopScreenParameters>();
        shop->source = "pre_booster";
        shop->hideScreenAfterPurchase = true;
        shop->onPurchaseComplete = engine::WeakCall(this, &PreBoosterPurchaseScreen::OnShopPurchaseComplete);
        ScreenManager::ShowScreen(ScreenType::ShopScreen, shop);
        return;
    }
    // The price is taken first, and a failed spend grants nothing and leaves the screen open.
    if (InventoryHelper::TrySpendItem(InventoryItemType::Currency1, _data->Price, kSource,
                                      PreBoosterTypeName(_data->Type)))
        Grant();
}

// Expects _data to be set and the price already paid, as both callers ensure.
void PreBoosterPurchaseScreen::Grant() {
    const PreBoosterType type = _data->Type;
    InventoryHelper::AddInventoryItem(PreBoosterHelper::PreBoosterTypeToInventoryType(type),
                                      _data->PurchaseRewardAmount, kSource, PreBoosterTypeName(type), false);
    // Selected before the close step opens the pre-level screen, so the choice is in place by
    // then.
    PreBoosterHelper::UpdateSelectionPreBooster(type, true);
    OnCloseButtonClicked();
}

void PreBoosterPurchaseScreen::OnShopPurchaseComplete() {
    if (!_data) return;
    const PreBoosterType type = _data->Type;
    const InventoryItemType item = PreBoosterHelper::PreBoosterTypeToInventoryType(type);
    if (_lastPurchasedIapTrack) {
        const auto& rewards = _lastPurchasedIapTrack->BoughtItem.Rewards;
        // One matching reward is enough. This path skips both the price and Grant, which would add
        // PurchaseRewardAmount on top of what the shop sold.
        if (std::any_of(rewards.begin(), rewards.end(), [item](const RewardData& r) { return r.Type == item; })) {
            PreBoosterHelper::UpdateSelectionPreBooster(type, true);
            OnCloseButtonClicked();
            return;
        }
    }
    // If the coins are still short after the shop, the spend fails and this screen stays as it is.
    if (InventoryHelper::TrySpendItem(InventoryItemType::Currency1, _data->Price, kSource, PreBoosterTypeName(type)))
        Grant();
}

}  // namespace quorlin
