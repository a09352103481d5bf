/*
 * Turns one bundle of the offer into a card's visuals and its purchase. Deserialize keeps image
 * paths that Awake resolves to components; Init must then choose the bundle before the other
 * calls, which read _bundle, _bundleIndex and _iapItemType. TurnOver fills the sprites, flips the
 * card and schedules its glow, while InitSelected shows it as bought or for sale. A successful
 * purchase updates the card first and then goes to LimitedTimeOfferHelper for the record and the
 * reward screens.
 */
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferCard.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdater.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "LimitedTimeOfferCard";
}

void LimitedTimeOfferCard::Deserialize(const nlohmann::json& data) {
    const int value = engine::TemplateFields::Int(data, "rarity", 0, kContext);
    // A value outside 0 to 3 falls back to Common instead of becoming an enum value that no case
    // handles.
    rarity = value >= 0 && value <= 3 ? static_cast<LimitedTimeOfferBundleRarity>(value)
                                      : LimitedTimeOfferBundleRarity::Common;
    cardGlowAudioDelay = engine::TemplateFields::Float(data, "cardGlowAudioDelay", cardGlowAudioDelay, kContext);
    positionOffsetAfterPurchase =
        engine::TemplateFields::Float(data, "positionOffsetAfterPurchase", positionOffsetAfterPurchase, kContext);
    // Cleared first so that deserializing again replaces the list instead of adding to it.
    _customItemPaths.clear();
    if (const auto it = data.find("customItems"); it != data.end() && it->is_array())
        for (const auto& item : *it)
            _customItemPaths.emplace_back(engine::TemplateFields::Int(item, "key", 0, kContext),
                                          engine::TemplateFields::String(item, "image", "", kContext));
}

void LimitedTimeOfferCard::Awake() {
    customItems.clear();
    for (const auto& [key, path] : _customItemPaths) {
        engine::Transform* t = GetTransform()->Find(path);
        // A path that finds nothing still gets an entry, with an empty image that SetSprites
        // skips.
        customItems.push_back({static_cast<LimitedTimeOfferCardCustomItem>(key),
                               engine::Tracked<engine::Image>(t ? t->GetComponent<engine::Image>() : nullptr)});
    }
}

engine::GameObject* LimitedTimeOfferCard::Part(const char* path) const {
    engine::Transform* t = GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

void LimitedTimeOfferCard::SetPartActive(const char* path, bool active) const {
    if (engine::GameObject* part = Part(path)) part->SetActive(active);
}

NuboButton* LimitedTimeOfferCard::button() const { return ChildComponent<NuboButton>(*this, "Button"); }
engine::GameObject* LimitedTimeOfferCard::visuals() const { return Part("Visuals"); }

void LimitedTimeOfferCard::Init(int bundleIndex) {
    _bundleIndex = bundleIndex;
    const auto& bundles = LimitedTimeOfferHelper::Rewards().Bundles;
    // The bundle is copied, so the card keeps its rewards even if the helper loads another rewards
    // file later. An index out of range gives an empty bundle.
    _bundle = bundleIndex >= 0 && bundleIndex < static_cast<int>(bundles.size()) ? bundles[bundleIndex]
                                                                                 : LimitedTimeOfferBundle{};
    // Has no value for a Common bundle or an index out of range; InitSelected then hides the
    // purchase button and a click does nothing.
    _iapItemType = LimitedTimeOfferHelper::GetIapItemTypeByBundleIndices({bundleIndex});
}

void LimitedTimeOfferCard::SetSprites() {
    // Slots are looked up by number until one is missing, so the template must number them from 0
    // without gaps. With 4 slots and 2 rewards, slots 0 and 1 are filled, 2 and 3 are hidden, and
    // the search ends at 4.
    for (size_t k = 0;; ++k) {
        const std::string slot = "Visuals/Items/Slot" + std::to_string(k);
        engine::Transform* t = GetTransform()->Find(slot);
        if (!t) {
            // Reached at the first missing slot, where k equals the number of slots found; rewards
            // from k on are not drawn, though they still belong to the bundle.
            if (k < _bundle.Rewards.size())
                engine::Log::Error(fmt::format("{0}: bundle {1} has more rewards than the card's {2} slots", GetName(),
                                               _bundleIndex, k));
            break;
        }
        const bool used = k < _bundle.Rewards.size();
        t->GetGameObject()->SetActive(used);
        if (!used) continue;
        const RewardData& reward = _bundle.Rewards[k];
        if (engine::Transform* icon = t->Find("Icon"))
            if (auto* updater = icon->GetComponent<SpriteUpdater>())
                if (const auto type = SpriteLibraryHelper::GetSpriteType(reward.Type))
                    updater->UpdateSprite(*type, SpriteStyle::Default);
        // Currency1 is written with an "x" before its amount, so 50 reads "x50"; other rewards
        // show the bare number.
        if (engine::Transform* amount = t->Find("Amount"))
            if (auto* text = amount->GetComponent<engine::Text>())
                text->SetText((reward.Type == InventoryItemType::Currency1 ? "x" : "") + std::to_string(reward.Amount));
    }
    const auto& evaluators = LimitedTimeOfferHelper::CustomSpriteEvaluators();
    for (const CardItem& item : customItems) {
        const auto it = evaluators.find(item.key);
        engine::Image* image = item.image.Get();
        // The template's sprite stays when no evaluator is registered for the key, when the
        // evaluator is empty or when it returns null.
        if (it == evaluators.end() || !it->second || !image) continue;
        if (const engine::Sprite* sprite = it->second()) image->SetSprite(*sprite);
    }
}

void LimitedTimeOfferCard::TurnOver(bool animated, bool selected) {
    SetSprites();
    // The particle belongs to the animated turn of a selected card alone. In other turns it is
    // destroyed rather than hidden, so a later turn of this card has none.
    if (!(animated && selected))
        if (engine::GameObject* particle = Part("TurnOverParticle")) engine::GameObject::Destroy(particle);
    SetPartActive("DisabledVisual", !selected);
    SetPartActive("Glow", selected);
    SetPartActive("Glow2", false);
    // The delayed glow captures this number and compares it when it fires. If the card turns twice
    // within the delay, the first call holds 1 while _turn is 2, and it gives up.
    const int turn = ++_turn;
    if (selected) {
        if (animated) {
            engine::Tweens::DelayedCall(
                cardGlowAudioDelay,
                engine::WeakCall(this,
                                 [turn](LimitedTimeOfferCard& self) {
                                     if (self._turn != turn) return;
                                     self.SetPartActive("Glow2", true);
                                     AudioManager::PlayAudio(self.rarity == LimitedTimeOfferBundleRarity::Legendary
                                                                 ? AudioType::LimitedTimeOfferCardGlowLegendary
                                                                 : AudioType::LimitedTimeOfferCardGlow);
                                 }))
                .SetTarget(this);
        } else {
            SetPartActive("Glow2", true);
        }
    }
    // An unanimated turn enters the state at 1, its end, instead of at 0, so the card shows its
    // final pose at once.
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play(TurningState, animated ? 0.0f : 1.0f);
}

// Can be called again to refresh the card, for example after a purchase: it reads the bought list
// anew and sets the parts for either outcome.
void LimitedTimeOfferCard::InitSelected() {
    const std::vector<int> bought = LimitedTimeOfferHelper::GetBoughtBundleIndices();
    NuboButton* purchase = ChildComponent<NuboButton>(*this, "PurchaseButton");
    if (std::find(bought.begin(), bought.end(), _bundleIndex) != bought.end()) {
        SetPartActive("PurchasedVisual", true);
        SetPartActive("PurchaseButton", false);
        // The card is lowered once in its life. Without the flag a second call would take another
        // 40 units, at the default offset, off its y position.
        if (!_movedAfterPurchase) {
            _movedAfterPurchase = true;
            engine::Vector3 position = GetTransform()->GetLocalPosition();
            position.y -= positionOffsetAfterPurchase;
            GetTransform()->SetLocalPosition(position);
        }
        SetPartActive("Glow", false);
        SetPartActive("Glow2", false);
    } else {
        SetPartActive("Glow", true);
        SetPartActive("Glow2", true);
        SetPartActive("PurchasedVisual", false);
        // Only a bundle with a store product can show a price; otherwise the button stays hidden.
        if (_iapItemType) {
            SetPartActive("PurchaseButton", true);
            if (auto* price = ChildComponent<ShopItemButton>(*this, "PurchaseButton"))
                price->Prepare(*_iapItemType, "", "");
        } else {
            SetPartActive("PurchaseButton", false);
        }
    }
    if (purchase) {
        // Clearing before adding keeps one purchase per tap however often InitSelected runs. It
        // comes after the price button's Prepare, so a listener set there does not remain either.
        purchase->ClearListeners();
        purchase->AddListener(engine::WeakCall(this, &LimitedTimeOfferCard::OnPurchaseButtonClick));
    }
}

void LimitedTimeOfferCard::OnPurchaseButtonClick() {
    if (!_iapItemType) return;
    // The callback is weak, so an answer that comes after the card is destroyed does not touch it.
    // The helper's own bought-item subscription records the bundle in that case.
    IAPHelper::StartPurchase(*_iapItemType, LimitedTimeOfferHelper::PurchaseSource,
                             engine::WeakCall(this, &LimitedTimeOfferCard::OnPurchaseResult), {});
}

void LimitedTimeOfferCard::OnPurchaseResult(IAPResultType result) {
    if (result != IAPResultType::Success) {
        ScreenManager::ShowScreen(ScreenType::PurchaseFail);
        return;
    }
    // The card changes to its bought look before the helper opens the success screen over it.
    OnPurchaseSuccess();
    LimitedTimeOfferHelper::OnPurchaseSuccess({_bundleIndex});
}

void LimitedTimeOfferCard::OnPurchaseSuccess() {
    SetPartActive("PurchaseButton", false);
    SetPartActive("PurchasedVisual", true);
}

// Removes the purchase listener and the delayed glow, the two things that could still call into
// this card.
void LimitedTimeOfferCard::OnDestroy() {
    if (NuboButton* purchase = ChildComponent<NuboButton>(*this, "PurchaseButton")) purchase->ClearListeners();
    engine::Tweens::Kill(this);
}

}  // namespace quorlin
