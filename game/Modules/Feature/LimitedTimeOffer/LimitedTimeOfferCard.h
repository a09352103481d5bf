#pragma once
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPResultType.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

namespace quorlin {

class NuboButton;

// One card of the offer screen: a face-down tap target, or a face-up bundle
// card with its rewards and its own purchase button.
//
// Template parts (each may be absent): "Button" (the face-down tap target),
// "Visuals" with "Visuals/Items/Slot{k}" (an "Icon" with a SpriteUpdater and
// an "Amount" text each), "PurchaseButton" (a ShopItemButton), "PurchasedVisual",
// "DisabledVisual", "TurnOverParticle", "Glow", "Glow2", "Back", "Front", and
// an Animator with the state "LunarCardTurning". Fields:
//   {"type": "LimitedTimeOfferCard", "rarity": 0..3, "cardGlowAudioDelay": 0.3,
//    "positionOffsetAfterPurchase": 40, "customItems": [{"key": 0, "image": "Visuals/Custom"}]}
// The offset after a purchase is in the units of the card's parent.
class LimitedTimeOfferCard : public engine::Component {
public:
    struct CardItem {
        LimitedTimeOfferCardCustomItem key{};
        engine::Tracked<engine::Image> image;
    };
    static constexpr const char* TurningState = "LunarCardTurning";

    void Init(int bundleIndex);
    void SetSprites();
    void TurnOver(bool animated, bool selected);
    void InitSelected();
    void OnPurchaseButtonClick();
    void OnPurchaseSuccess();

    NuboButton* button() const;
    engine::GameObject* visuals() const;
    int BundleIndex() const { return _bundleIndex; }
    std::optional<IAPItemType> IapItemType() const { return _iapItemType; }
    LimitedTimeOfferBundleRarity Rarity() const { return rarity; }

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Part(const char* path) const;
    void SetPartActive(const char* path, bool active) const;
    void OnPurchaseResult(IAPResultType result);

    float cardGlowAudioDelay = 0.3f;
    LimitedTimeOfferBundleRarity rarity = LimitedTimeOfferBundleRarity::Common;
    float positionOffsetAfterPurchase = 40;
    std::vector<std::pair<int, std::string>> _customItemPaths;
    std::vector<CardItem> customItems;

    int _bundleIndex = -1;
    LimitedTimeOfferBundle _bundle;
    std::optional<IAPItemType> _iapItemType;
    bool _movedAfterPurchase = false;
    int _turn = 0;  // stale delayed glows of an earlier turn do nothing
};

}  // namespace quorlin
