/*
 * Drives a pop-up that sells one product, named by its template. Deserialize picks the product,
 * PrepareOnce fills in its rewards, and Prepare takes over the caller's completion and binds the
 * two buttons. From there either Close runs the completion, or Buy starts a purchase whose result
 * OnPurchaseComplete turns into a result screen. The completion sits in _onComplete and is moved
 * out before it is called, so whichever path comes first uses it up.
 */
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferScreen.h"

#include <exception>
#include <memory>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/PurchaseFailedScreen.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/Monetization/Shop/ShopRewardLayouts.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferHelper.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferScreenParameters.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {
// This object carries both the price (ShopItemButton) and the tap handler (NuboButton), so Prepare
// looks it up for each.
constexpr const char* kBuyButton = "Panel/BuyButton";
constexpr const char* kCloseButton = "Panel/CloseButton";
// Above the level's own screens, where the no-ads offer opens over a level.
constexpr int kGameSortingOrder = 150;

// Clears before adding because Prepare binds the same buttons again; otherwise one tap would run
// the action once per Prepare.
void Rebind(NuboButton* button, std::function<void()> action) {
    if (!button) return;
    button->ClearListeners();
    button->AddListener(std::move(action));
}
}  // namespace

// A missing or unknown product name leaves the default special_offer_1 in place.
void SpecialOfferScreen::Deserialize(const nlohmann::json& data) {
    BaseScreen::Deserialize(data);
    const std::string name = engine::TemplateFields::String(data, "iapType", "", "SpecialOfferScreen");
    if (name.empty()) return;
    if (const auto type = IAPItemTypes::Parse(name))
        _iapType = *type;
    else
        engine::Log::Error("SpecialOfferScreen: \"" + name + "\" is no product; the screen sells special_offer_1");
}

// Reads only _iapType, so Deserialize has to come first. The two flags make the first coin reward
// and the first timed-life reward win; a second of either kind does not overwrite the text.
void SpecialOfferScreen::PrepareOnce() {
    const std::vector<RewardData>& rewards = IAPHelper::GetRewards(_iapType);
    if (auto* layout = GetGameObject()->GetComponentInChildren<ShopBoosterLayout>(true)) layout->Prepare(rewards);
    bool coins = false;
    bool lives = false;
    for (const RewardData& reward : rewards) {
        if (!coins && reward.Type == InventoryItemType::Currency1) {
            coins = true;
            if (auto* text = ChildComponent<ShopTextItem>(*this, "Panel/CoinText")) text->UpdateVisuals(reward);
        }
        if (!lives && reward.Type == InventoryItemType::UnlimitedLifeTimed) {
            lives = true;
            if (auto* text = ChildComponent<ShopTextItem>(*this, "Panel/LifeText")) text->UpdateVisuals(reward);
        }
    }
}

void SpecialOfferScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // Drops what an earlier opening left behind, so that a call without matching parameters cannot
    // run an old completion or report an old source.
    _onComplete = nullptr;
    _source.clear();
    if (auto offer = std::dynamic_pointer_cast<SpecialOfferScreenParameters>(parameters)) {
        // The screen owns the completion from here on.
        _onComplete = std::move(offer->onComplete);
        // A moved-from std::function is not guaranteed to be empty. Clearing it keeps
        // OnScreenDropped from running the completion a second time.
        offer->onComplete = nullptr;
        _source = offer->source;
    } else {
        engine::Log::Error("SpecialOfferScreen " + GetName() + " opened without SpecialOfferScreenParameters");
    }
    if (_iapType == IAPItemType::special_offer_1 && SceneHandler::GetCurrentScene() == SceneType::Game)
        if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetSortingOrder(kGameSortingOrder);
    engine::Transform* buy = GetTransform()->Find(kBuyButton);
    // A failure while preparing the price is logged and goes no further, so the buttons below are
    // still bound and the player can close the screen.
    try {
        if (auto* price = buy ? buy->GetComponent<ShopItemButton>() : nullptr) price->Prepare(_iapType, "", "");
    } catch (const std::exception&) {
        engine::Log::Error("EXCEPTION -- " + GetName());
    }
    Rebind(ChildComponent<NuboButton>(*this, kBuyButton), engine::WeakCall(this, &SpecialOfferScreen::Buy));
    Rebind(ChildComponent<NuboButton>(*this, kCloseButton), engine::WeakCall(this, &SpecialOfferScreen::Close));
}

void SpecialOfferScreen::Buy() {
    IAPHelper::StartPurchase(_iapType, _source, engine::WeakCall(this, &SpecialOfferScreen::OnPurchaseComplete), {});
}

// Marks the step first, so whatever the completion opens next already sees it as bought.
void SpecialOfferScreen::OnPurchaseComplete(IAPResultType result) {
    if (result == IAPResultType::Success)
        SpecialOfferHelper::SpecialOfferBought(SpecialOfferTrackType::Normal, static_cast<int>(_iapType));
    // The caller goes on once, when the player closes the result screen, so
    // that the next screen of the menu flow does not open above it; at once
    // when the result screen cannot open.
    auto pending = std::make_shared<std::function<void()>>(std::move(_onComplete));
    // Leaves nothing for RunOnComplete, should a scene change drop this screen while the result
    // screen is up.
    _onComplete = nullptr;
    // Copies of this function share one pending completion through the shared pointer. The first
    // call empties it and later calls do nothing, so it can go to a screen and also be called
    // here.
    std::function<void()> once = [pending] {
        std::function<void()> complete = std::move(*pending);
        *pending = nullptr;
        if (complete) complete();
    };
    HideScreen();
    if (result == IAPResultType::Success) {
        ScreenManager::ShowScreen(ScreenType::PurchaseSuccess, std::make_shared<OnCompleteScreenParameters>(once));
        return;
    }
    auto failed = std::make_shared<PurchaseFailedScreenParameters>();
    failed->onClose = once;
    if (!ScreenManager::ShowScreen(ScreenType::PurchaseFail, failed)) once();
}

void SpecialOfferScreen::Close() {
    RunOnComplete();
    HideScreen();
}

// Empties the member before the call, so a completion that leads back here finds nothing to run.
void SpecialOfferScreen::RunOnComplete() {
    std::function<void()> complete = std::move(_onComplete);
    _onComplete = nullptr;
    if (complete) complete();
}

}  // namespace quorlin
