/*
 * Shows the state of the player's lives and sells refills for coins, an advertisement or a store
 * purchase. Prepare takes the source and the offers from the opener, and a timer then redraws
 * everything through UpdateScreen while the screen is enabled. Each successful refill ends in
 * TryEnterGameplay, which starts the level if the source was on the way into one; otherwise
 * PrepareAgain refreshes the screen in place.
 */
#include "game/Modules/Monetization/Lives/LifeScreen.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/Monetization/Shop/ShopScreenParameters.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
// The screen's authored texts.
constexpr const char* _headerTextUnlimitedLife = "UNLIMITED LIVES";
constexpr const char* _headerTextLivesFull = "LIVES FULL";
constexpr const char* _headerTextLivesMissing = "MORE LIVES";
constexpr const char* _headerTextNoLife = "OUT OF LIVES";
constexpr const char* _bottomTextUnlimitedLife = "Play as much as you like!";
constexpr const char* _bottomTextLivesMissing = "Next life in";
constexpr const char* _bottomTextLivesFull = "Go and play!";

bool IsEnterGameplaySource(const std::string& source) {
    return source == "life_fail_retry" || source == "life_play_button";
}
}  // namespace

void LifeScreen::PrepareOnce() {
    WireScreenButton(*this, "Panel/CoinContainer/CoinButton", [this] { OnBuyLifeWithCoinClicked(); });
    WireScreenButton(*this, "Panel/RewardedContainer/RewardedButton", [this] { OnBuyLifeWithRewardedAdClicked(); });
    WireScreenButton(*this, "Panel/CloseButton", [this] { OnCloseClicked(); });
    // Decided once by the configuration. UpdateScreen changes only the description inside this
    // container, never whether it is shown.
    Show("Panel/UnlimitedContainer", ConfigSystem::GetBool(ConfigKey::LifeScreenUnlimitedLifeEnabled));
}

void LifeScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // The cast gives null for missing parameters or ones of another type; the screen then behaves
    // as if opened from the life button, with both refills offered.
    auto life = std::dynamic_pointer_cast<LifeScreenParameters>(parameters);
    _source = life ? life->source : "life_hud";
    _canBuyLifeWithCoin = life ? life->canBuyWithCoin : true;
    _canBuyLifeWithRewarded = life ? life->canBuyWithRewarded : true;
    if (auto* item = ChildComponent<ShopItem>(*this, "Panel/UnlimitedContainer/ShopItem"))
        item->Prepare(IAPItemType::unlimited_life_24hrs, _source,
                      engine::WeakCall(this, &LifeScreen::OnUnlimitedLifePurchased), [] {});
    UpdateScreen();
}

void LifeScreen::OnEnable() {
    // Redrawing on each tick moves the countdown and also picks up a regained life or the end of
    // the unlimited time without separate listeners.
    _tick = TimerHelper::RegisterToTimer([this] { UpdateScreen(); });
}

void LifeScreen::OnDisable() { TimerHelper::UnregisterFromTimer(_tick); }

void LifeScreen::Show(const char* path, bool shown) {
    // A path that the template lacks is skipped, so a layout may leave parts out.
    if (engine::Transform* t = GetTransform()->Find(path)) t->GetGameObject()->SetActive(shown);
}

void LifeScreen::SetText(const char* path, const std::string& text) {
    if (auto* label = ChildComponent<engine::Text>(*this, path)) label->SetText(text);
}

// Picks one of three states, with unlimited time tested before the life count. The same objects
// are reused from tick to tick, so each path must set every part that another path changes, hidden
// ones included; otherwise remains of the previous state would stay visible.
void LifeScreen::UpdateScreen() {
    const int unlimited = LifeSystemHelper::GetRemainingUnlimitedLifeTime();
    if (unlimited > 0) {
        SetText("Panel/Header", _headerTextUnlimitedLife);
        SetText("Panel/Bottom", _bottomTextUnlimitedLife);
        Show("Panel/CoinContainer", false);
        Show("Panel/RewardedContainer", false);
        SetText("Panel/UnlimitedContainer/ShopItem/Description", "+24 HOURS");
        Show("Panel/TimerContainer", true);
        SetText("Panel/TimerContainer/Timer", DateTimeUtils::GetSecondsString(unlimited));
        Show("Panel/UnlimitedFrame", true);
        Show("Panel/HeartBarFrame", false);
        return;
    }
    Show("Panel/HeartBarFrame", true);
    Show("Panel/UnlimitedFrame", false);
    SetText("Panel/UnlimitedContainer/ShopItem/Description", "24 HOURS");
    const int lives = LifeSystemHelper::GetLifeAmount();
    // Five or more is full: a count above 5 (lives from a pack) has nothing to refill.
    if (lives >= LifeSystemHelper::_maxLife) {
        SetText("Panel/Header", _headerTextLivesFull);
        SetText("Panel/Bottom", _bottomTextLivesFull);
        Show("Panel/TimerContainer", false);
        Show("Panel/RewardedContainer", false);
        Show("Panel/CoinContainer", false);
        return;
    }
    SetText("Panel/Header", lives > 0 ? _headerTextLivesMissing : _headerTextNoLife);
    SetText("Panel/Bottom", _bottomTextLivesMissing);
    Show("Panel/TimerContainer", true);
    // The start of the period moves only when the life system's own tick runs, so the remainder
    // can briefly fall below zero; it is held at 0 until then.
    SetText("Panel/TimerContainer/Timer",
            DateTimeUtils::GetSecondsStringWithColons(std::max(0, LifeSystemHelper::GetSecondsRemainingForLifeGain())));
    Show("Panel/RewardedContainer", _canBuyLifeWithRewarded);
    Show("Panel/CoinContainer", _canBuyLifeWithCoin);
    // The coin button buys all missing lives at once. With 2 lives held and a cost of 100 each it
    // shows "+3" and 300, the same product that TryRefillWithCoins charges.
    const int missing = LifeSystemHelper::GetMissingLifeAmount();
    SetText("Panel/CoinContainer/CoinButton/Missing", fmt::format("+{}", missing));
    SetText("Panel/CoinContainer/CoinButton/Price", std::to_string(LifeSystemHelper::LifeCoinCost() * missing));
}

void LifeScreen::PrepareAgain() {
    auto parameters = std::make_shared<LifeScreenParameters>();
    parameters->canBuyWithRewarded = true;
    parameters->canBuyWithCoin = true;
    // The source is kept so that later refills still know whether a level should follow; both
    // refills are offered from here on.
    parameters->source = _source;
    Prepare(parameters);
}

void LifeScreen::OnBuyLifeWithCoinClicked() {
    // This is also true when no life is missing, for instance because one came back since the last
    // redraw; nothing is charged then and the flow goes on as after a refill.
    if (LifeSystemHelper::TryRefillWithCoins(_source)) {
        if (TryEnterGameplay())
            HideScreen();
        else
            PrepareAgain();
        return;
    }
    // Short of coins: the shop, and a completed purchase tries the refill again.
    auto shop = std::make_shared<ShopScreenParameters>();
    shop->hideScreenAfterPurchase = true;
    shop->source = _source;
    // The retry runs this whole method again, so if the purchase still leaves too few coins, the
    // shop opens once more.
    shop->onPurchaseComplete = engine::WeakCall(this, [](LifeScreen& self) { self.OnBuyLifeWithCoinClicked(); });
    ScreenManager::ShowScreen(ScreenType::ShopScreen, shop);
}

void LifeScreen::OnBuyLifeWithRewardedAdClicked() {
    // Further presses are ignored while an advertisement is pending, so one showing can't be
    // requested twice.
    if (_adPending) return;
    _adPending = true;
    AdManagerAdapter::ShowRewardedAd({_source, ""}, engine::WeakCall(this, [](LifeScreen& self, AdShowResult result) {
                                         // Cleared before the result is tested, so that a failed
                                         // advertisement can be tried again.
                                         self._adPending = false;
                                         if (result == AdShowResult::Failed) return;
                                         LifeSystemHelper::TryAddLife(1);
                                         if (!self.TryEnterGameplay()) self.PrepareAgain();
                                     }));
}

void LifeScreen::OnUnlimitedLifePurchased() {
    if (!TryEnterGameplay()) PrepareAgain();
}

void LifeScreen::OnCloseClicked() {
    // Within a level there is nothing to go back to without a life, so closing asks for the return
    // home; elsewhere the screen just hides.
    if (SceneHandler::GetCurrentScene() == SceneType::Game) {
        GameEventHubHelper::TriggerEvent(GameEventType::ReturnHome, nullptr, std::nullopt, std::nullopt, true);
        return;
    }
    HideScreen();
}

bool LifeScreen::TryEnterGameplay() {
    if (!IsEnterGameplaySource(_source)) return false;
    // The booster screen takes precedence in both scenes, and no level is loaded here in that
    // case.
    if (ConfigSystem::GetBool(ConfigKey::PreBoosterEnabled)) {
        ScreenManager::ShowScreen(ScreenType::PreBoosterScreen);
        return true;
    }
    if (SceneHandler::GetCurrentScene() == SceneType::Game) {
        // A retry loads the level only once the advertisement reports back, whatever the result.
        // True is returned before that, and the callback captures nothing of this screen, so the
        // caller may hide it meanwhile.
        AdManagerAdapter::ShowInterstitialAd({"fail_retry", ""}, [](AdShowResult) {
            SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
            SceneHandler::LoadScene(SceneType::Game, "Life InGame", true);
        });
        return true;
    }
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
    SceneHandler::LoadScene(SceneType::Game, "Life Menu", true);
    return true;
}

}  // namespace quorlin
