/*
 * Fills a product card and carries its purchase through. Prepare keeps the product and callbacks,
 * sets the price, binds the button and hands the rewards to the card's texts and booster layout. A
 * press goes through OnItemClicked to the store, and the answer returns to OnPurchaseComplete,
 * which picks the success or failure screen. The fields are read at those moments, so
 * UpdateParameters can change them without binding the button again.
 */
#include "game/Modules/Monetization/Shop/ShopItem.h"

#include <exception>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Shop/ShopRewardLayouts.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenType.h"

namespace quorlin {

void ShopItem::Prepare(IAPItemType iapType, const std::string& purchaseSource, std::function<void()> onComplete,
                       std::function<void()> onFailAction) {
    _iapType = iapType;
    ShopItemButton* priceButton = GetGameObject()->GetComponentInChildren<ShopItemButton>(true);
    try {
        // An exception while the price is read is logged with the card's name, and the button,
        // callbacks and rewards below are still set up.
        if (priceButton) priceButton->Prepare(iapType, "", "");
    } catch (const std::exception&) {
        engine::Log::Error("EXCEPTION -- " + GetName());
    }
    // Without a failure action, a failed purchase runs onComplete too. This copies onComplete, so
    // it has to stay before the move into _onComplete below, which empties it.
    _onFail = onFailAction ? std::move(onFailAction) : onComplete;
    if (NuboButton* button = priceButton ? priceButton->GetComponent<NuboButton>() : nullptr) {
        // Bound once, however often the card is prepared.
        if (_bound) button->RemoveListener(_clickListener);
        _clickListener = button->AddListener(engine::WeakCall(this, &ShopItem::OnItemClicked));
        _bound = true;
    }
    _onComplete = std::move(onComplete);
    _purchaseSource = purchaseSource;
    const std::vector<RewardData>& rewards = IAPHelper::GetRewards(iapType);
    if (auto* layout = GetGameObject()->GetComponentInChildren<ShopBoosterLayout>(true)) layout->Prepare(rewards);
    // Only the first Currency1 reward reaches the text; without one, the text stays as it was.
    for (const RewardData& reward : rewards)
        if (reward.Type == InventoryItemType::Currency1) {
            if (auto* coins = ChildComponent<ShopTextItem>(*this, "CoinText")) coins->UpdateVisuals(reward);
            break;
        }
    if (auto* lives = ChildComponent<ShopTextItem>(*this, "LifeText"))
        for (const RewardData& reward : rewards)
            if (reward.Type == InventoryItemType::UnlimitedLifeTimed) {
                lives->UpdateVisuals(reward);
                break;
            }
}

// The failure action is not replaced here: _onFail keeps what the last Prepare stored.
void ShopItem::UpdateParameters(const std::string& source, std::function<void()> onComplete) {
    _purchaseSource = source;
    _onComplete = std::move(onComplete);
}

void ShopItem::OnItemClicked() {
    IAPHelper::StartPurchase(_iapType, _purchaseSource, engine::WeakCall(this, &ShopItem::OnPurchaseComplete), {});
}

void ShopItem::OnPurchaseComplete(IAPResultType result) {
    if (result == IAPResultType::Success) {
        AudioManager::PlayAudio(AudioType::CoinCollect, false);
        ScreenManager::ShowScreen(ScreenType::PurchaseSuccess, _onComplete);
    } else {
        auto parameters = std::make_shared<OnCompleteScreenParameters>();
        parameters->onComplete = _onFail;
        ScreenManager::ShowScreen(ScreenType::PurchaseFail, parameters);
    }
}

void ShopItemButton::Prepare(IAPItemType type, const std::string& prefix, const std::string& postfix) {
    const std::string price = IAPHelper::GetPriceString(type);
    for (engine::Text* text : GetGameObject()->GetComponentsInChildren<engine::Text>(false))
        text->SetText(prefix + price + postfix);
}

}  // namespace quorlin
