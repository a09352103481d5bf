/*
 * Builds the shop from a layout asset, and holds the buttons that open it and the free ticket card
 * inside it. The first Prepare creates blocks and cards; later visits reuse them, changing only
 * source and completion. RefreshItems then decides what is visible, on each visit and after each
 * purchase reported through the subscription made in Awake. The buttons pass their own source in
 * the parameters. The free ticket card calls back into the screen to block taps during its
 * ticket's flight and to lay out the list again.
 */
#include "game/Modules/Monetization/Shop/ShopScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Monetization/FreeChest/FreeChestHelper.h"
#include "game/Modules/Monetization/FreeChest/ShopFreeChest.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/Monetization/SkipAd/SkipAdTicketAdapter.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferShopItem.h"
#include "game/Modules/Monetization/Subscription/SubscriptionShopItem.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
constexpr const char* kLayoutAsset = "Shop/ShopData";
constexpr const char* kItemsRoot = "Panel/ItemsScroll/Viewport/Content";
constexpr const char* kBadge = "Notification";
// Looked up in the screen itself and not created from the layout data, so it is not among
// _shopItems and Prepare switches it separately.
constexpr const char* kFreeChest = "Panel/ItemsScroll/Viewport/Content/FreeChest";
constexpr float kScrollToFreeSkipAdDelay = 0.3f;
constexpr float kScrollToFreeSkipAdSeconds = 1.0f;
// Where the free ticket card comes to rest below the top of the list.
constexpr float kFreeSkipAdScrollOffset = 1230.0f;

// Holds the source of the latest visit. Each Prepare of an enabled shop overwrites it, and a
// disabled shop leaves it alone.
struct State {
    std::string source;
};
State& S() { return engine::StaticState<State>::Get(); }

const char* BlockTemplate(int layoutType) {
    switch (layoutType) {
        case 1: return "Shop/SubLayouts/Horizontal";
        case 2: return "Shop/SubLayouts/Grid";
        // Any other number, including the 0 used when layoutType is absent, gives the vertical
        // block.
        default: return "Shop/SubLayouts/Vertical";
    }
}
}  // namespace

const std::string& ShopScreen::Source() { return S().source; }

void ShopScreen::Awake() {
    _itemBought = IAPHelper::SubscribeOnItemBought(engine::WeakCall(this, &ShopScreen::OnItemBought));
}

void ShopScreen::OnDestroy() { _itemBought.Reset(); }

// Null means either that the entry was not recorded or that its card has been destroyed.
ShopItem* ShopScreen::Item(ShopItemType type) const {
    for (const auto& [entry, card] : _shopItems)
        if (entry == type) return card.Get();
    return nullptr;
}

std::function<void()> ShopScreen::CardCompletion() {
    // Read when the purchase completes, so a card prepared in an earlier
    // visit runs this visit's completion.
    return engine::WeakCall(this, [](ShopScreen& self) {
        if (self._purchaseComplete) self._purchaseComplete();
    });
}

void ShopScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    if (!ShopHelper::IsEnabled()) {
        GetGameObject()->SetActive(false);
        return;
    }
    BaseScreen::Prepare(parameters);
    // Parameters of another type also become null here and lead to the default ones below.
    _parameters = std::dynamic_pointer_cast<ShopScreenParameters>(parameters);
    if (!_parameters) {
        engine::Log::Error("ShopScreen opened without ShopScreenParameters; it opens as the menu's shop");
        _parameters = std::make_shared<ShopScreenParameters>();
        _parameters->source = "shop";
    }
    std::function<void()> complete = _parameters->onPurchaseComplete;
    // The caller's completion runs before the screen hides. It may itself close or destroy the
    // shop, so the tracked pointer and isScreenActive are checked after it, not before.
    if (_parameters->hideScreenAfterPurchase)
        _purchaseComplete = [complete, self = engine::Tracked<ShopScreen>(this)] {
            if (complete) complete();
            if (ShopScreen* shop = self.Get(); shop && shop->isScreenActive) shop->HideScreen();
        };
    else
        _purchaseComplete = complete;
    _onScreenClosed = _parameters->onScreenClosed;
    // The free chest only in the menu, and not for a visit from the lives screen.
    if (engine::Transform* chest = GetTransform()->Find(kFreeChest))
        if (auto* card = chest->GetComponent<ShopFreeChest>())
            card->SetActivity(engine::SceneManager::GetActiveScene().GetName() == "Menu" &&
                              _parameters->source.find("life_") == std::string::npos);
    // Must be set before any card is prepared or updated below, as both read the source from here.
    S().source = _parameters->source;
    // On a later visit the cards keep their product, price and listener. Only source and
    // completion are replaced, and visibility is worked out again because the list of hidden
    // entries belongs to the visit.
    if (_prepared) {
        InstantScrollToTop();
        for (auto& [entry, card] : _shopItems)
            if (ShopItem* item = card.Get()) item->UpdateParameters(S().source, CardCompletion());
        RefreshItems();
        return;
    }
    _prepared = true;
    engine::Transform* root = GetTransform()->Find(kItemsRoot);
    const auto text = engine::Resources::LoadText(kLayoutAsset);
    // Parsing runs without exceptions: malformed text gives a discarded value, which is no object
    // and so ends in the same error branch as a missing asset.
    const nlohmann::json data = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!root || !data.is_object() || !data.contains("subLayouts") || !data["subLayouts"].is_array()) {
        engine::Log::Error(
            "ShopScreen: the layout asset Shop/ShopData or the items root is missing; the shop is empty");
    } else {
        for (const auto& block : data["subLayouts"]) {
            if (!block.is_object()) continue;
            const int layoutType = engine::TemplateFields::Int(block, "layoutType", 0, "ShopData");
            engine::GameObject* blockObject = engine::Templates::Instantiate(BlockTemplate(layoutType), root);
            if (!blockObject) continue;
            if (auto it = block.find("products"); it != block.end() && it->is_array())
                for (const auto& product : *it) {
                    // The check comes before the cast to the enum: 36 passes, while 37, -1, 2.5
                    // and the string "3" are logged and skipped, and the loop goes on with the
                    // next product.
                    if (!product.is_number_integer() || !ShopItemTypes::IsValid(product.get<int>())) {
                        engine::Log::Error("ShopScreen: Shop/ShopData lists an unknown entry " + product.dump());
                        continue;
                    }
                    InstantiateProduct(static_cast<ShopItemType>(product.get<int>()), blockObject->GetTransform());
                }
        }
    }
    // Visibility comes first, so that the layout is computed for the cards really shown, and the
    // scroll position is set once the list has its new size.
    RefreshItems();
    ForceUpdateLayout();
    InstantScrollToTop();
    // Reached on the first visit only, since later ones return above, so the exit button is wired
    // once.
    if (NuboButton* exit = WireScreenButton(*this, "Panel/ExitButton", [this] { ExitButtonClicked(); })) (void)exit;
}

// The exceptions thrown here stay inside: a bad entry is logged with its name, and the rest of the
// shop is still built.
void ShopScreen::InstantiateProduct(ShopItemType type, engine::Transform* block) {
    const std::string name(ShopItemTypes::Name(type));
    try {
        // Checked before the template is instantiated, so a repeated entry does not leave a second
        // card in the block.
        if (Item(type)) throw std::runtime_error("listed twice");
        engine::GameObject* card = engine::Templates::Instantiate("Shop/Contents/" + name, block);
        if (!card) throw std::runtime_error("no template Shop/Contents/" + name);
        IAPItemType product{};
        const bool hasProduct = ShopHelper::TryGetIAPType(type, product);
        ShopItem* item = card->GetComponent<ShopItem>();
        // A card without a product or a ShopItem component stays in its block but is not recorded,
        // so RefreshItems does not change its visibility. SkipAdInfo is allowed through without a
        // product.
        if ((type != ShopItemType::SkipAdInfo && !hasProduct) || !item) return;
        // SkipAdInfo sells nothing and is recorded without being prepared. For the others the null
        // failure action makes ShopItem::Prepare use the completion after a failed purchase as
        // well.
        if (type != ShopItemType::SkipAdInfo) item->Prepare(product, S().source, CardCompletion(), nullptr);
        _shopItems.emplace_back(type, engine::Tracked<ShopItem>(item));
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Error while instantiating product {0}: {1}", name, e.what()));
    }
}

// A card is shown if the general conditions allow it and this visit does not hide it. Both are
// evaluated on each call, so a card hidden in one visit can come back in the next.
void ShopScreen::RefreshItems() {
    for (auto& [entry, card] : _shopItems) {
        ShopItem* item = card.Get();
        if (!item) continue;
        bool visible = ShopHelperItemShowConditions::CanShowItem(entry);
        if (visible && _parameters && _parameters->shouldHideItems) {
            const auto& hidden = *_parameters->shouldHideItems;
            visible = std::find(hidden.begin(), hidden.end(), entry) == hidden.end();
        }
        item->GetGameObject()->SetActive(visible);
        // Runs after SetActive, so the offer's own decision comes last. It is left out for hidden
        // cards, so that it cannot undo the hiding.
        if (auto* offer = dynamic_cast<SpecialOfferShopItem*>(item); offer && visible) offer->UpdateActivity();
        if (auto* subscription = dynamic_cast<SubscriptionShopItem*>(item); subscription && visible)
            subscription->UpdateActivity();
    }
}

void ShopScreen::ForceUpdateLayout() {
    engine::Canvas::RefreshAll();
    if (auto* root = dynamic_cast<engine::RectTransform*>(GetTransform()->Find(kItemsRoot)))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

void ShopScreen::InstantScrollToTop() {
    if (engine::Transform* t = GetTransform()->Find("Panel/ItemsScroll"))
        if (auto* scroll = t->GetComponent<engine::ScrollRect>()) scroll->SetNormalizedPosition({0, 1});
}

// The card is looked up after the delay and not now, so the scroll uses the layout as it is by
// then.
void ShopScreen::ScrollToFreeSkipAd() {
    engine::Tweens::DelayedCall(kScrollToFreeSkipAdDelay,
                                engine::WeakCall(this, [](ShopScreen& self) { self.StartScrollToFreeSkipAd(); }))
        .SetTarget(this);
}

void ShopScreen::StartScrollToFreeSkipAd() {
    engine::Transform* scrollTransform = GetTransform()->Find("Panel/ItemsScroll");
    auto* scroll = scrollTransform ? scrollTransform->GetComponent<engine::ScrollRect>() : nullptr;
    engine::RectTransform* content = scroll ? scroll->GetContent() : nullptr;
    FreeSkipAdShopItem* card =
        content ? content->GetGameObject()->GetComponentInChildren<FreeSkipAdShopItem>(true) : nullptr;
    if (!card) {
        engine::Log::Warning("ShopScreen: no free skip-ad card to scroll to");
        return;
    }
    // Both heights are converted into the scroll area's space, so their difference is the card's
    // distance below the content's origin, however far the list is scrolled at the moment.
    const float contentY = scrollTransform->InverseTransformPoint(content->GetPosition()).y;
    const float cardY = scrollTransform->InverseTransformPoint(card->GetTransform()->GetPosition()).y;
    // The list does not move past its ends, whatever the layout's offset asks.
    const float farthest = std::max(0.0f, scroll->ContentSize().y - scroll->ViewportSize().y);
    // A distance of 2000 gives 2000 - 1230 = 770, or 500 if the list can move only 500. A distance
    // of 900 gives -330 and is held at 0. The lower limit on farthest keeps the clamp's bounds in
    // order when the list is shorter than its viewport.
    const float target = std::clamp(contentY - cardY - kFreeSkipAdScrollOffset, 0.0f, farthest);
    engine::Tracked<engine::RectTransform> moved(content);
    // Shared by the two callbacks: one stores the list's height, the other moves on from it. From
    // 100 to a target of 770, t = 0.5 gives 435.
    auto from = std::make_shared<float>(0.0f);
    engine::Tweens::Custom(
        kScrollToFreeSkipAdSeconds,
        [moved, from, target](float t) {
            if (engine::RectTransform* c = moved.Get()) {
                const engine::Vector2 p = c->GetAnchoredPosition();
                c->SetAnchoredPosition({p.x, *from + (target - *from) * t});
            }
        },
        [moved, from] {
            if (engine::RectTransform* c = moved.Get()) *from = c->GetAnchoredPosition().y;
        })
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(this);
}

// Answers null if the object is missing or has no rect; Claim then gives the ticket without a
// flight.
engine::RectTransform* ShopScreen::TicketTargetRect() const {
    engine::Transform* t = GetTransform()->Find("TicketTarget");
    return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}

// The blocker works the other way round: it is active while the screen must not take taps.
void ShopScreen::SetClickable(bool clickable) {
    if (engine::Transform* blocker = GetTransform()->Find("ClickBlocker"))
        blocker->GetGameObject()->SetActive(!clickable);
}

void ShopScreen::ExitButtonClicked() {
    HideScreen();
    if (_onScreenClosed) {
        // A copy is called because the callback may open the shop again, and Prepare would then
        // replace _onScreenClosed while it is still running.
        auto closed = _onScreenClosed;
        closed();
    }
}

// The cards are refreshed even when the shop is not on screen; only the two subscriptions also
// close it, and only while it is active.
void ShopScreen::OnItemBought(const IAPTrack& track) {
    RefreshItems();
    const IAPItemType bought = track.BoughtItem.EnumValue;
    if ((bought == IAPItemType::limited_sub || bought == IAPItemType::lifetime_sub) && isScreenActive) HideScreen();
}

void ShopButton::Start() {
    if (!ShopHelper::IsEnabled()) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (NuboButton* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, [](ShopButton& self) {
            auto parameters = std::make_shared<ShopScreenParameters>();
            parameters->source = "shop";
            // The free chest may have been taken during the visit, so the badge is checked again
            // when the exit button closes the shop.
            parameters->onScreenClosed = engine::WeakCall(&self, &ShopButton::CheckBadge);
            ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters);
        }));
}

void ShopButton::OnEnable() { CheckBadge(); }

// The badge needs both conditions: the chest's introduction has been closed and a chest can be
// collected. In every other case it is switched off, so the call can be repeated at any time.
void ShopButton::CheckBadge() {
    if (PersistenceManager::Get(ShopHelper::PersistedTypes::FreeChestIntroScreenShown) &&
        FreeChestHelper::CanGetFreeChest()) {
        PlayCollectAnim();
        return;
    }
    if (engine::Transform* badge = GetTransform()->Find(kBadge)) badge->GetGameObject()->SetActive(false);
}

void ShopButton::PlayCollectAnim() {
    if (engine::Transform* badge = GetTransform()->Find(kBadge)) badge->GetGameObject()->SetActive(true);
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play("FreeBadgeStartAnim");
}

void ShopButtonHUD::Deserialize(const nlohmann::json& data) {
    source = engine::TemplateFields::String(data, "source", source, "ShopButtonHUD");
}

void ShopButtonHUD::Awake() {
    NuboButton* button = GetComponent<NuboButton>();
    if (!button) return;
    // Removes the listeners bound so far, so that they do not open the shop as well, with another
    // source.
    button->ClearListeners();
    // The source is put together once, here: "level" becomes "menu_level_hud". A value set after
    // Awake no longer reaches the listener.
    button->AddListener([hudSource = "menu_" + source + "_hud"] {
        auto parameters = std::make_shared<ShopScreenParameters>();
        parameters->source = hudSource;
        ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters);
    });
}

void FreeSkipAdShopItem::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    constexpr const char* kContext = "FreeSkipAdShopItem";
    claimButton = F::String(data, "claimButton", claimButton, kContext);
    ticketImage = F::String(data, "ticketImage", ticketImage, kContext);
    duration = F::Float(data, "duration", duration, kContext);
    moveCurve = CurvedCollectExtensions::ReadCurve(data, "moveCurve", moveCurve, kContext);
    speedCurve = CurvedCollectExtensions::ReadCurve(data, "speedCurve", speedCurve, kContext);
    sizeCurve = CurvedCollectExtensions::ReadCurve(data, "sizeCurve", sizeCurve, kContext);
}

void FreeSkipAdShopItem::Awake() {
    WireScreenButton(*this, claimButton.c_str(), [this] { Claim(); });
    // A claim reported by the adapter updates this card too, so Claim does not have to hide it
    // itself.
    _claimed = SkipAdTicketAdapter::SubscribeOnFreeTicketClaimed(
        engine::WeakCall(this, [](FreeSkipAdShopItem& self) { self.UpdateActivity(); }));
    UpdateActivity();
}

void FreeSkipAdShopItem::OnDestroy() { _claimed.Reset(); }

// The list is laid out again after each switch, because showing or hiding the card changes its
// contents. The search for the screen includes inactive objects, as the card may just have been
// switched off.
void FreeSkipAdShopItem::UpdateActivity() {
    GetGameObject()->SetActive(SkipAdTicketAdapter::ShouldShowFreeOnShop());
    if (ShopScreen* shop = GetGameObject()->GetComponentInParent<ShopScreen>(true)) shop->ForceUpdateLayout();
}

void FreeSkipAdShopItem::Claim() {
    // A second tap before the card hides (the claim hides it at once) gets nothing.
    if (!SkipAdTicketAdapter::ShouldShowFreeOnShop()) return;
    AudioManager::PlayAudio(AudioType::Button, false);
    // The ticket is added before the flight starts, so owning it does not depend on the animation.
    // ReduceDelayed in landed uses the same type and amount; change both together.
    InventoryHelper::AddInventoryItem(InventoryItemType::SkipAdTicket, 1, "shop_free_skip_ad", "", true);
    ShopScreen* shop = GetGameObject()->GetComponentInParent<ShopScreen>(true);
    // The flight can outlast the shop, so landed checks this pointer before it uses the screen.
    engine::Tracked<ShopScreen> trackedShop(shop);
    if (shop) shop->SetClickable(false);
    // Every end of the flight (arrival, a lost target, the scene going away)
    // opens the shop again and releases the ticket, once.
    auto landed = [trackedShop] {
        if (ShopScreen* s = trackedShop.Get()) s->SetClickable(true);
        InventoryHelper::ReduceDelayed(InventoryItemType::SkipAdTicket, 1);
    };
    engine::Transform* ticket = GetTransform()->Find(ticketImage);
    auto* start = ticket ? dynamic_cast<engine::RectTransform*>(ticket) : nullptr;
    engine::RectTransform* target = shop ? shop->TicketTargetRect() : nullptr;
    if (!start || !target) {
        engine::Log::Error(
            "FreeSkipAdShopItem: no ticket image or ticket target; the ticket is given without its flight");
        // Called directly here, as no flight will do it; otherwise the shop would stay blocked.
        landed();
    } else {
        CurvedCollect::NewCollect(start, target, duration)
            ->SetMultipleMove(PrefabReference(start->GetGameObject()), 0, 1)
            .SetMovementCurve(moveCurve)
            .SetSpeedCurve(speedCurve)
            .SetSizeCurve(sizeCurve, SizeCurveType::Dependent)
            .SetOnSingleMoveStart([](engine::GameObject*) { AudioManager::PlayAudio(AudioType::x2Fly, false); })
            .SetOnSequenceComplete(landed)
            .SetDestroyOnComplete(true)
            .Play();
    }
    // Comes after the flight is set up, because the claim hides the card that holds the ticket
    // image the flight starts from.
    SkipAdTicketAdapter::AfterClaimFreeTicketClaimed();
}

}  // namespace quorlin
