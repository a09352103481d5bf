/*
 * Runs the screen after a failed level: first an offer to continue for coins or a rewarded
 * advertisement, then, once refused, a panel with retry, skip or home. Prepare takes over the
 * failure's parameters, resets the guards and lays out the panels; the handlers wired in
 * PrepareOnce carry on from there. _bought and _isAcceptButtonClicked stop a second accept or a
 * refusal while one is in hand, and _opening lets a late answer see that the screen was opened
 * again. Outcomes leave as game event hub events.
 */
#include "game/Modules/Monetization/EndGameOffer/EndGameOfferScreen.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/ChallengeModeAdapter.h"
#include "game/Game/ChildComponent.h"
#include "game/Game/GameControllerBase.h"
#include "game/Game/LevelType.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/Monetization/EndGameOffer/LevelFailEndGameOfferHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/Lives/LifeScreen.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/Monetization/Shop/ShopScreenParameters.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/EnterGameplay/EnterGameplayHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
// Template paths.
constexpr const char* kOffer = "EndGameOffer";
constexpr const char* kRetry = "RetryScreen";
constexpr const char* kNoThanksButton = "EndGameOffer/NoThanksButton";
constexpr const char* kNoThanksText = "EndGameOffer/NoThanksButton/NoThanksText";
constexpr const char* kExitButton = "EndGameOffer/ExitButton";
constexpr const char* kCoinContainer = "EndGameOffer/CoinedContainer";
constexpr const char* kCoinButton = "EndGameOffer/CoinedContainer/CoinedEGOButton";
constexpr const char* kCoinButtonText = "EndGameOffer/CoinedContainer/CoinedEGOButton/CoinedEndGameOfferButtonText";
constexpr const char* kCoinPrice = "EndGameOffer/CoinedContainer/CoinedEGOButton/EGOCoinPrice";
constexpr const char* kRewardedContainer = "EndGameOffer/RewardedContainer";
constexpr const char* kRewardedButton = "EndGameOffer/RewardedContainer/RewardedEGOButton";
constexpr const char* kRewardedButtonText =
    "EndGameOffer/RewardedContainer/RewardedEGOButton/RewardedEndGameOfferButtonText";
constexpr const char* kHeader = "EndGameOffer/FailHeaderText";
constexpr const char* kWarningParent = "EndGameOffer/WarningParent";
constexpr const char* kBannerParent = "EndGameOffer/BannerParent";
constexpr const char* kRetryContainer = "RetryScreen/RetryContainer";
constexpr const char* kRetryButton = "RetryScreen/RetryContainer/RetryButton";
constexpr const char* kHomeContainer = "RetryScreen/HomeContainer";
constexpr const char* kHomeButton = "RetryScreen/HomeContainer/HomeButton";
constexpr const char* kSkipContainer = "RetryScreen/SkipContainer";
constexpr const char* kSkipButton = "RetryScreen/SkipContainer/SkipButton";
constexpr const char* kFreeSkipContainer = "RetryScreen/FreeSkipContainer";
constexpr const char* kFreeSkipButton = "RetryScreen/FreeSkipContainer/FreeSkipButton";

// 1 gives Time and 2 gives Pedestrian; 0, a missing value and any other number give Move.
LevelFailReason ReasonOf(const nlohmann::json& entry) {
    const int v = engine::TemplateFields::Int(entry, "failReason", 0, "EndGameOfferScreen");
    return v == 1 ? LevelFailReason::Time : v == 2 ? LevelFailReason::Pedestrian : LevelFailReason::Move;
}

// The tag carries the fail reason, and the shop, the coin spending and the rewarded advertisement
// all use it, so their sources match.
std::string Source(LevelFailReason reason) { return std::string("ego_") + LevelFailReasonName(reason); }
}  // namespace

// These three are static and so shared by all instances. Prepare overwrites them from its
// parameters at each opening.
int EndGameOfferScreen::EGO_COIN_PRICE = 0;
int EndGameOfferScreen::EGO_REWARDED_REWARD_AMOUNT = 0;
int EndGameOfferScreen::EGO_COIN_REWARD_AMOUNT = 0;

// Each list is cleared before it is filled, so reading again replaces the old entries. A missing
// or non-array value leaves the list empty, and entries that are not objects are skipped.
void EndGameOfferScreen::Deserialize(const nlohmann::json& data) {
    ForceShowNormal = engine::TemplateFields::Bool(data, "forceShowNormal", false, "EndGameOfferScreen");
    failReasonTexts.clear();
    if (auto it = data.find("failReasonTexts"); it != data.end() && it->is_array())
        for (const auto& e : *it) {
            if (!e.is_object()) continue;
            FailReasonTexts t;
            t.failReason = ReasonOf(e);
            t.headerText = engine::TemplateFields::String(e, "headerText", "", "EndGameOfferScreen");
            t.coinButtonText = engine::TemplateFields::String(e, "coinButtonText", "", "EndGameOfferScreen");
            t.rewardedButtonText = engine::TemplateFields::String(e, "rewardedButtonText", "", "EndGameOfferScreen");
            // Unless an entry switches this off, Prepare puts the reward amount in front of both
            // button texts.
            t.hasMoveReward = engine::TemplateFields::Bool(e, "hasMoveReward", true, "EndGameOfferScreen");
            failReasonTexts.push_back(std::move(t));
        }
    failContainers.clear();
    if (auto it = data.find("failContainers"); it != data.end() && it->is_array())
        for (const auto& e : *it)
            if (e.is_object())
                failContainers.push_back(
                    {ReasonOf(e), engine::TemplateFields::String(e, "path", "", "EndGameOfferScreen")});
    visuals.clear();
    if (auto it = data.find("visuals"); it != data.end() && it->is_array())
        for (const auto& e : *it) {
            if (!e.is_object()) continue;
            EgoVisuals v;
            v.key = engine::TemplateFields::String(e, "key", "", "EndGameOfferScreen");
            if (auto o = e.find("objects"); o != e.end() && o->is_array())
                for (const auto& path : *o)
                    if (path.is_string()) v.objects.push_back(path.get<std::string>());
            visuals.push_back(std::move(v));
        }
}

// A path that is not in the template is passed over silently, so a template may leave out parts
// that the code names.
void EndGameOfferScreen::Show(const std::string& path, bool shown) {
    if (engine::Transform* t = GetTransform()->Find(path)) t->GetGameObject()->SetActive(shown);
}

void EndGameOfferScreen::SetText(const char* path, const std::string& text) {
    if (auto* label = ChildComponent<engine::Text>(*this, path)) label->SetText(text);
}

void EndGameOfferScreen::SetInteractable(const char* path, bool interactable) {
    if (auto* button = ChildComponent<NuboButton>(*this, path)) button->SetInteractable(interactable);
}

// The no-thanks and the exit button share one handler, so both ways of refusing go through the
// same steps.
void EndGameOfferScreen::PrepareOnce() {
    WireScreenButton(*this, kNoThanksButton, [this] { OnNoThanksClicked(); });
    WireScreenButton(*this, kExitButton, [this] { OnNoThanksClicked(); });
    WireScreenButton(*this, kCoinButton, [this] { OnCoinEndGameOfferButtonClicked(CoinEgoSource::CoinEgoButton); });
    WireScreenButton(*this, kRewardedButton, [this] { OnRewardedEndGameOfferButtonClicked(); });
    WireScreenButton(*this, kRetryButton, [this] { OnRetryClicked(); });
    WireScreenButton(*this, kSkipButton, [this] { OnSkipClicked(); });
    // The free skip is free, as its name says: no advertisement.
    WireScreenButton(*this, kFreeSkipButton, [this] { OnFreeSkipClicked(); });
    WireScreenButton(*this, kHomeButton, [this] { OnHomeClicked(); });
}

// The keys from FireUsed's dictionary that are named for analytics. The reward amount travels in
// the dictionary but is not in this list.
std::vector<std::string> EndGameOfferScreen::GetEgoUseAnalyticsParameters() const {
    return {EndGameOfferAcceptParameters::AcceptType, EndGameOfferAcceptParameters::FailReason,
            EndGameOfferAcceptParameters::FailWarning};
}

void EndGameOfferScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // Callbacks keep the number of the opening that started them. If an advertisement began at
    // opening 4 and this makes it 5, its answer no longer matches and is dropped.
    ++_opening;
    // Ends the wait left by a refused retry of an earlier opening; the retry button is enabled
    // again below in any case.
    _retryRefusedWatch.Reset();
    auto failed = std::dynamic_pointer_cast<LevelFailedScreenParameters>(parameters);
    if (!failed) {
        engine::Log::Error("EndGameOfferScreen opened without LevelFailedScreenParameters; it offers the defaults");
        // Default parameters let the rest of the method read the fields without checking for null.
        failed = std::make_shared<LevelFailedScreenParameters>();
    }
    // 1-3
    SetInteractable(kRetryButton, true);
    SetInteractable(kHomeButton, true);
    SetInteractable(kRewardedButton, true);
    _attemptCount = failed->attemptCount;
    _failReason = failed->failReason;
    _customVisuals = failed->customVisuals;
    EGO_COIN_PRICE = failed->coinPrize;
    EGO_REWARDED_REWARD_AMOUNT = failed->rewardedRewardAmount;
    EGO_COIN_REWARD_AMOUNT = failed->coinRewardAmount;
    const bool challenge = ChallengeModeAdapter::IsChallengeMode();
    // The comparison includes the threshold: with a value of 3, the third attempt is the first to
    // qualify. Challenge mode reads its own keys. The flag shows the rewarded offer now and later
    // decides between the advertisement skip and the free one.
    _isRewarded = _attemptCount >= ConfigSystem::GetInt(challenge ? ConfigKey::ChallengeModeEgoRewardedStartAttempt
                                                                  : ConfigKey::EgoRewardedStartAttempt);
    // Enough attempts alone do not allow a skip; the opener must permit it too.
    _canSkip = _attemptCount >= ConfigSystem::GetInt(challenge ? ConfigKey::ChallengeModeFailSkipStartAttempt
                                                               : ConfigKey::FailSkipStartAttempt) &&
               failed->canShowSkipButton;
    // 4-5
    DestroyWarning();
    _currentFailWarningIndex = 0;
    // Shows the containers of this reason and hides the rest. If two entries share a path, the
    // later one decides, so give each reason its own object.
    for (const FailContainerReference& c : failContainers) Show(c.path, c.failReason == _failReason);
    // 6
    ShowBanner();
    // 7
    for (const FailReasonTexts& t : failReasonTexts) {
        // The first entry for the reason wins. If there is none, the header and the button labels
        // keep the text they had before.
        if (t.failReason != _failReason) continue;
        SetText(kHeader, t.headerText);
        if (t.hasMoveReward) {
            // An amount of 5 with the text "Moves" reads "+5 Moves"; the space belongs to the
            // prefix, not to the template's text.
            SetText(kCoinButtonText, fmt::format("+{0} ", EGO_COIN_REWARD_AMOUNT) + t.coinButtonText);
            SetText(kRewardedButtonText, fmt::format("+{0} ", EGO_REWARDED_REWARD_AMOUNT) + t.rewardedButtonText);
        } else {
            SetText(kCoinButtonText, t.coinButtonText);
            SetText(kRewardedButtonText, t.rewardedButtonText);
        }
        break;
    }
    SetText(kCoinPrice, fmt::format("{0}", EGO_COIN_PRICE));
    // 8
    Show(kNoThanksText, false);
    Show(kCoinContainer, true);
    Show(kRewardedContainer, _isRewarded);
    // The guards are cleared at each opening, because a flag left from the last one would make the
    // buttons ignore their presses.
    _bought = false;
    _isAcceptButtonClicked = false;
    _skipPending = _homePending = _retryPending = false;
    Show(kOffer, true);
    Show(kRetry, false);
    for (const char* c : {kSkipContainer, kFreeSkipContainer, kRetryContainer, kHomeContainer}) Show(c, false);
    // 9
    if (ConfigSystem::GetBool(ConfigKey::IsNoThanksButtonEnabled)) {
        // With the no-thanks button enabled, its text appears only after a delay and the exit
        // button stays hidden; otherwise the exit button is there at once.
        Show(kExitButton, false);
        // A local copy is captured, since the member itself may have moved on by the time the
        // delay ends.
        const uint64_t opening = _opening;
        engine::Tweens::DelayedCall(
            1.5f,
            engine::WeakCall(this,
                             [opening](EndGameOfferScreen& self) {
                                 // The screen may have closed or opened again during the 1.5
                                 // seconds. A newer opening starts its own delay, so this one must
                                 // not show the text early.
                                 if (self._opening != opening || !self.isScreenActive) return;
                                 auto* text = ChildComponent<engine::Text>(self, kNoThanksText);
                                 if (!text) return;
                                 self.Show(kNoThanksText, true);
                                 text->SetColor(engine::Color{172 / 255.0f, 1.0f, 234 / 255.0f, 1.0f});
                                 engine::Tweens::Fade(text, 1.0f, 1.5f).SetTarget(text);
                             }),
            false)
            .SetTarget(this);
    } else {
        Show(kExitButton, true);
    }
    // 10
    ApplyVisuals();
}

// Chooses the look by key: "Normal" when forced, else the custom visuals of the parameters, else
// the type name of the current level. A key without an entry leaves the objects of all looks
// hidden.
void EndGameOfferScreen::ApplyVisuals() {
    std::string key;
    if (ForceShowNormal)
        key = "Normal";
    else if (!_customVisuals.empty())
        key = _customVisuals;
    else
        key = GameControllerBase::LevelTypeName(LevelHelper::GetLevelType(LevelHelper::GetLevelIndex()));
    // Everything is hidden before anything is shown. In a single loop, an object shared by two
    // looks could be shown for the chosen one and then hidden again by the next.
    for (const EgoVisuals& v : visuals)
        for (const std::string& path : v.objects) Show(path, false);
    for (const EgoVisuals& v : visuals) {
        if (v.key != key) continue;
        for (const std::string& path : v.objects) Show(path, true);
        break;
    }
}

// The handle is emptied along with the object, so later checks find no warning and read no name
// from it.
void EndGameOfferScreen::DestroyWarning() {
    if (engine::GameObject* warning = _currentFailWarning.Get()) engine::GameObject::DestroyImmediate(warning);
    _currentFailWarning = {};
}

void EndGameOfferScreen::DestroyBanner() {
    if (engine::GameObject* banner = _currentBanner.Get()) engine::GameObject::DestroyImmediate(banner);
    _currentBanner = {};
}

// The old banner goes first, so an opening without a banner does not keep the one from before.
void EndGameOfferScreen::ShowBanner() {
    DestroyBanner();
    int position = 0;
    std::string prefab;
    IAPItemType product{};
    // The helper fills in the prefab and the product; without a banner the method ends with the
    // parent left empty.
    if (!LevelFailEndGameOfferHelper::BannerExists(position, prefab, product)) return;
    engine::Transform* parent = GetTransform()->Find(kBannerParent);
    engine::GameObject* banner = engine::Templates::Instantiate(prefab, parent);
    if (!banner) return;
    _currentBanner = banner;
    if (auto* item = banner->GetComponent<EndGameSpecialOfferItem>())
        item->Prepare(product, std::string(IAPItemTypes::Name(product)),
                      engine::WeakCall(this,
                                       [](EndGameOfferScreen& self) {
                                           self.OnCoinEndGameOfferButtonClicked(CoinEgoSource::EgoScreenBanner);
                                           self.DestroyBanner();
                                       }),
                      [] {});
}

// Takes the warning's name as text, because the callers have already destroyed the warning object.
// A type other than Coin or AdWatch is labelled "AdSkip"; the calls in this class pass only those
// two.
void EndGameOfferScreen::FireUsed(EGOAcceptType type, int amount, const std::string& warning) {
    ParameterDictionary p;
    p.Set(EndGameOfferAcceptParameters::AcceptType,
          ParamValue::Enum(type, type == EGOAcceptType::Coin      ? "Coin"
                                 : type == EGOAcceptType::AdWatch ? "AdWatch"
                                                                  : "AdSkip"));
    p.Set(EndGameOfferAcceptParameters::RewardAmount, amount);
    p.Set(EndGameOfferAcceptParameters::FailReason, ParamValue::Enum(_failReason, LevelFailReasonName(_failReason)));
    p.Set(EndGameOfferAcceptParameters::FailWarning, warning);
    GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferUsed, p, GetEgoUseAnalyticsParameters(), std::nullopt,
                                     true);
}

// Spends the coins and closes the screen, or opens the shop when the balance is too low. The
// accept flag is held during the attempt and released on each road that ends without a purchase.
void EndGameOfferScreen::OnCoinEndGameOfferButtonClicked(CoinEgoSource source) {
    if (_bought || _isAcceptButtonClicked) return;
    _isAcceptButtonClicked = true;
    // Having exactly the price is enough: with a price of 100, 100 coins go on to the spending
    // below and 99 open the shop.
    if (InventoryHelper::GetInventoryItem(InventoryItemType::Currency1) < EGO_COIN_PRICE) {
        auto shop = std::make_shared<ShopScreenParameters>();
        shop->source = Source(_failReason);
        // After a purchase the continue is tried again from the top, balance check included, so a
        // purchase that still leaves too few coins leads back to the shop. A screen closed
        // meanwhile does nothing.
        shop->onPurchaseComplete = engine::WeakCall(this, [](EndGameOfferScreen& self) {
            if (self.isScreenActive) self.OnCoinEndGameOfferButtonClicked(CoinEgoSource::CoinEgoButton);
        });
        shop->hideScreenAfterPurchase = true;
        // Boosters, no-ads items, skip-ad tickets and offers, and subscriptions are hidden from
        // this visit to the shop.
        std::vector<ShopItemType> hidden;
        for (auto group :
             {ShopHelper::GetBoosterItems(), ShopHelper::GetNoAdsItems(), ShopHelper::GetSkipAdTicketItems(),
              ShopHelper::GetSkipAdSpecialOfferItems(), ShopHelper::GetSubscriptionItems()})
            hidden.insert(hidden.end(), group.begin(), group.end());
        shop->shouldHideItems = std::move(hidden);
        // Must be released before the shop opens, or the retry after the purchase would stop at
        // the guard above.
        _isAcceptButtonClicked = false;
        ScreenManager::ShowScreen(ScreenType::ShopScreen, shop);
        return;
    }
    // The spending can still be refused after the balance check; releasing the flag lets the
    // player press again.
    if (!InventoryHelper::TrySpendItem(InventoryItemType::Currency1, EGO_COIN_PRICE, Source(_failReason), "")) {
        _isAcceptButtonClicked = false;
        return;
    }
    // Set only once the coins are spent. It stays set until the next Prepare, so one opening
    // cannot be paid for twice.
    _bought = true;
    if (source == CoinEgoSource::CoinEgoButton) AudioManager::PlayAudio(AudioType::CoinCollect, false);
    // The name has to be read before DestroyWarning, which empties the handle.
    const std::string warning = _currentFailWarning ? _currentFailWarning->GetName() : "";
    DestroyWarning();
    _currentFailWarningIndex = 0;
    HideScreen();
    FireUsed(EGOAcceptType::Coin, EGO_COIN_REWARD_AMOUNT, warning);
}

void EndGameOfferScreen::OnRewardedEndGameOfferButtonClicked() {
    if (_isAcceptButtonClicked || _bought) return;
    _isAcceptButtonClicked = true;
    // The button is disabled as well as guarded by the flag, and becomes usable again when the
    // answer comes.
    SetInteractable(kRewardedButton, false);
    const uint64_t opening = _opening;
    AdManagerAdapter::ShowRewardedAd(
        {Source(_failReason), ""}, engine::WeakCall(this, [opening](EndGameOfferScreen& self, AdShowResult result) {
            // An answer for an earlier opening decides nothing now.
            if (self._opening != opening) return;
            self.SetInteractable(kRewardedButton, true);
            // Only Failed counts as no reward; any other result goes on to the continue. The flag
            // is released so that the coin offer, a refusal or another advertisement is possible
            // again.
            if (result == AdShowResult::Failed) {
                self._isAcceptButtonClicked = false;
                return;
            }
            // From here the steps are those of the coin road: mark as bought, keep the warning's
            // name, clear the warning, hide the screen, send the event.
            self._bought = true;
            const std::string warning = self._currentFailWarning ? self._currentFailWarning->GetName() : "";
            self.DestroyWarning();
            self._currentFailWarningIndex = 0;
            self.HideScreen();
            self.FireUsed(EGOAcceptType::AdWatch, EGO_REWARDED_REWARD_AMOUNT, warning);
        }));
}

// Handles a refusal in stages. A press that finds a warning shows it and leaves the offer open; a
// press that finds none gives up the offer and brings the retry panel.
void EndGameOfferScreen::OnNoThanksClicked() {
    if (_bought || _isAcceptButtonClicked) return;
    // Once given up, the retry panel is on screen.
    if (engine::Transform* retry = GetTransform()->Find(kRetry); retry && retry->GetGameObject()->ActiveSelf()) return;
    for (const FailContainerReference& c : failContainers) Show(c.path, false);
    DestroyWarning();
    std::string prefab;
    // The warning takes the place of the fail containers hidden above, and the return keeps the
    // rejection event from going out yet.
    if (FailWarningHelper::FailWarningExists(_currentFailWarningIndex, prefab)) {
        _currentFailWarning = engine::Templates::Instantiate(prefab, GetTransform()->Find(kWarningParent));
        return;
    }
    DestroyBanner();
    // Participants in the win-streak event skip both follow-up screens and go straight to the
    // retry panel.
    if (!WinStreakEventHelper::IsParticipated()) {
        // The life this level borrowed is lost with the rejection below: the
        // question is whether another level can start without it.
        if (LifeSystemHelper::IsLifeSystemActive() && !LifeSystemHelper::CanEnterGameplayWithoutBorrowedLife()) {
            HideScreen();
            auto life = std::make_shared<LifeScreenParameters>();
            life->canBuyWithRewarded = true;
            life->canBuyWithCoin = true;
            life->source = "life_fail_retry";
            ScreenManager::ShowScreen(ScreenType::LifeScreen, life);
        } else if (ConfigSystem::GetBool(ConfigKey::PreBoosterEnabled)) {
            HideScreen();
            ScreenManager::ShowScreen(ScreenType::PreBoosterScreen);
        }
    }
    // Sent on every road that gives up, also when the screen was hidden above in favour of the
    // life or pre-booster screen.
    GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferRejected, nullptr, std::nullopt, std::nullopt, true);
    Show(kOffer, false);
    Show(kRetry, true);
    // At most one of skip, free skip and home is shown. With a skip allowed, _isRewarded picks the
    // one that costs an advertisement, and without it the free one; with no skip allowed, home
    // appears. Retry is shown in all three cases.
    Show(kSkipContainer, _canSkip && _isRewarded);
    Show(kFreeSkipContainer, _canSkip && !_isRewarded);
    Show(kHomeContainer, !_canSkip);
    Show(kRetryContainer, true);
    Show(kNoThanksText, false);
}

void EndGameOfferScreen::OnRetryClicked() {
    if (_retryPending) return;
    // Disabled before the check, so a refusal leaves the button off until the watch below turns it
    // on again.
    SetInteractable(kRetryButton, false);
    if (!EnterGameplayHelper::TryEnterGameplay()) {
        // The refusing check opened its own screen; when that closes, the
        // retry can be pressed again (with the skip shown there is no home).
        _retryRefusedWatch = ScreenManager::OnScreenClosed().Subscribe(
            engine::WeakCall(this, [](EndGameOfferScreen& self, ScreenType closed) {
                // The closing of this screen itself is not the one waited for, so the watch
                // carries on past it.
                if (closed == ScreenType::EndGameOfferScreen) return;
                self.SetInteractable(kRetryButton, true);
                self._retryRefusedWatch.Reset();
            }));
        return;
    }
    // Set only after entry was granted and cleared by the next Prepare, so one opening sends a
    // single retry.
    _retryPending = true;
    // The result is ignored, so the retry goes ahead whether or not an advertisement was shown.
    // The callback captures nothing and therefore does not depend on the screen still being there.
    AdManagerAdapter::ShowInterstitialAd({"fail_retry", ""}, [](AdShowResult) {
        GameEventHubHelper::TriggerEvent(GameEventType::LevelRetry, nullptr, std::nullopt, std::nullopt, true);
    });
}

void EndGameOfferScreen::OnHomeClicked() {
    if (_homePending) return;
    _homePending = true;
    SetInteractable(kHomeButton, false);
    AdManagerAdapter::ShowInterstitialAd(
        {"fail_home", ""}, engine::WeakCall(this, [](EndGameOfferScreen& self, AdShowResult) {
            // Going home does not depend on the advertisement's result either. The screen may have
            // closed in the meantime, hence the check before hiding it.
            GameEventHubHelper::TriggerEvent(GameEventType::ReturnHome, nullptr, std::nullopt, std::nullopt, true);
            if (self.isScreenActive) self.HideScreen();
        }));
}

void EndGameOfferScreen::OnSkipClicked() {
    if (_skipPending) return;
    _skipPending = true;
    AdManagerAdapter::ShowRewardedAd(
        {"fail_skip", ""}, engine::WeakCall(this, [](EndGameOfferScreen& self, AdShowResult result) {
            // Released before the result is looked at, so that after a failed advertisement the
            // skip can be pressed again.
            self._skipPending = false;
            if (result == AdShowResult::Failed) return;
            GameEventHubHelper::TriggerEvent(GameEventType::LevelSkip, nullptr, std::nullopt, std::nullopt, true);
            if (self.isScreenActive) self.HideScreen();
        }));
}

void EndGameOfferScreen::OnFreeSkipClicked() {
    if (_skipPending) return;
    // Shares its flag with the advertisement skip. Here nothing releases it before the next
    // Prepare, so a second press sends no second LevelSkip.
    _skipPending = true;
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSkip, nullptr, std::nullopt, std::nullopt, true);
    if (isScreenActive) HideScreen();
}

// Once disabled, the screen must not react to other screens closing, so a waiting retry watch ends
// here.
void EndGameOfferScreen::OnDisable() { _retryRefusedWatch.Reset(); }

}  // namespace quorlin
