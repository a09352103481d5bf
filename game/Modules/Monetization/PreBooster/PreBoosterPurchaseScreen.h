#pragma once
#include <memory>
#include <optional>

#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrack.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterData.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// Sells one pre-booster for coins: its name, description, icon, the amount
// per purchase and the price. Short of coins, the shop opens; a shop
// purchase that holds the pre-booster itself only selects it, any other
// pays the price afterwards. A purchase selects the pre-booster and goes
// back to the pre-level screen, as Close does.
//
// Template children: "Panel/Name", "Panel/Descriptions/*" (texts), "Panel/Icon"
// (SpriteUpdater), "Panel/Count", "Panel/PurchaseButton" (with "Price"),
// "Panel/CloseButton", "Panel/LevelTypes/Normal|Medium|Hard|SuperHard".
class PreBoosterPurchaseScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnCloseButtonClicked();
    void OnPurchaseButtonClicked();
    // What the shop calls after a completed purchase of this visit.
    void OnShopPurchaseComplete();

    const PreBoosterData* data() const { return _data; }

protected:
    void OnDestroy() override;

private:
    void Grant();
    void SetText(const char* path, const std::string& text);

    const PreBoosterData* _data = nullptr;
    std::optional<IAPTrack> _lastPurchasedIapTrack;
    IAPHelper::ItemBoughtHandle _itemBought;
};

}  // namespace quorlin
