/*
 * Runs the level-complete screen from the grant of the reward to the event that ends the flow.
 * ShowForWin grants the reward and opens the screen, Prepare fills it, and the end of the open
 * animation starts the multiplier card and the board. Coins and trophies then fly separately, and
 * each reports to CloseScreen, which ends the flow once the needed parts are home. Coins granted
 * as delayed are released landing by landing; _releasedCoins counts them so that EnsureDelays can
 * release exactly the rest, however the screen ends. _phase only moves forward and keeps late
 * callbacks from ending the flow twice.
 */
#include "game/League/LevelSuccess/LeagueLevelSuccessScreen.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/RecyclingListView.h"
#include "engine/ScrollRect.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/GameEndType.h"
#include "game/League/LevelSuccess/ISuccessScreenBanner.h"
#include "game/League/LevelSuccess/LevelSuccessRewardsPlate.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/TournamentScreenHelper.h"
#include "game/League/UI/LeagueLeaderboardCargoGiftBox.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierGageVisual.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventAdapter.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventData.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
// Shared by all instances of the screen: the parameters of the latest LevelSuccess event, which
// WinParameters falls back on, and the hub registration that delivers them.
struct State {
    ParameterDictionary _levelSuccessParameters;
    GameEventRegistration registration;
};
State& S() { return engine::StaticState<State>::Get(); }

// Gives null both when the path is missing and when the object lacks the component, so a template
// may leave parts out. Every user of a cached part has to test it.
template <class T>
T* Part(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* PartObject(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

// Does nothing when the object is gone or was never found, so callers need no test of their own.
// The multiplier card, for one, is destroyed while the screen is still in use.
void SetActive(const engine::Tracked<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

void SetInteractable(const engine::Tracked<NuboButton>& button, bool interactable) {
    if (auto* b = button.Get()) b->SetInteractable(interactable);
}

// A flight needs at least one object, or nothing would ever report its end.
int FlightCount(const CurvedCollectParameters& p) {
    if (p._count >= 1) return p._count;
    engine::Log::Error("A level-complete flight has no objects; one is flown");
    return 1;
}
}  // namespace

void LeagueLevelSuccessScreen::RegisterToGameEventHub() {
    S().registration = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, &OnLevelSuccessDistribute);
}

// Replaces the whole dictionary at each win, so entries of an earlier level do not linger.
void LeagueLevelSuccessScreen::OnLevelSuccessDistribute(ParameterDictionary& parameters) {
    S()._levelSuccessParameters = parameters;
}

const ParameterDictionary& LeagueLevelSuccessScreen::LevelSuccessParameters() { return S()._levelSuccessParameters; }

// Each read passes the member's current value as its fallback, so a template only needs to name
// the settings it changes.
void LeagueLevelSuccessScreen::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    constexpr const char* c = "LeagueLevelSuccessScreen";
    coinDelayAfterTrophyCollect = F::Float(data, "coinDelayAfterTrophyCollect", coinDelayAfterTrophyCollect, c);
    coinSizeMultiply = F::Float(data, "coinSizeMultiply", coinSizeMultiply, c);
    coinAnimationSpeedMultiplier = F::Float(data, "coinAnimationSpeedMultiplier", coinAnimationSpeedMultiplier, c);
    // The ease is stored by name. The key is tested first because the string read falls back to an
    // empty name, not to the current ease; an unknown name keeps the current ease as well.
    if (data.contains("coinPulseEase"))
        coinPulseEase = engine::Eases::FromNameOr(F::String(data, "coinPulseEase", "", c), coinPulseEase);
    viewportPositionNoBanner = F::Float(data, "viewportPositionNoBanner", viewportPositionNoBanner, c);
    viewportPositionSingleBanner = F::Float(data, "viewportPositionSingleBanner", viewportPositionSingleBanner, c);
    viewportPositionDoubleBanner = F::Float(data, "viewportPositionDoubleBanner", viewportPositionDoubleBanner, c);
    for (auto [key, field] :
         {std::pair{"scaleUpDelay", &scaleUpDelay}, std::pair{"scaleUpDuration", &scaleUpDuration},
          std::pair{"throphyDelay", &throphyDelay}, std::pair{"collapseDelay", &collapseDelay},
          std::pair{"moveStartTime", &moveStartTime}, std::pair{"moveDuration", &moveDuration},
          std::pair{"updateRankDelay", &updateRankDelay}, std::pair{"openNewDuration", &openNewDuration},
          std::pair{"scaleDownDuration", &scaleDownDuration}, std::pair{"_multiplierDelay", &_multiplierDelay}})
        *field = F::Float(data, key, *field, c);
}

// The reward is granted before the screen opens, so the win does not depend on the animations. The
// last argument of the grant is true only for Currency1, whose amount is then released through
// ReduceDelayed as the coins land.
void LeagueLevelSuccessScreen::ShowForWin(Win win) {
    InventoryHelper::AddInventoryItem(win.reward, "level", "", win.reward.Type == InventoryItemType::Currency1);
    auto parameters = std::make_shared<LeagueLevelSuccessScreenParameters>();
    parameters->_multiplierAmount = win.multiplierAmount;
    parameters->_rewardData = win.reward;
    parameters->_gainedCollectibles = std::move(win.gainedCollectibles);
    parameters->GameEndType = std::move(win.gameEndType);
    parameters->levelSuccessParameters = std::move(win.levelSuccessParameters);
    ScreenManager::ShowScreen(TournamentScreenHelper::GetCompleteScreenForTournament(), std::move(parameters));
}

// Looks up the template's parts by path once. Only a missing plate or claim button is logged; the
// other parts are optional and the steps that use them are skipped or finished at once.
void LeagueLevelSuccessScreen::Awake() {
    engine::Transform* root = GetTransform();
    _content = Part<engine::CanvasGroup>(root, "Content");
    _popup = dynamic_cast<engine::RectTransform*>(root->Find("Content/Popup"));
    _plate = Part<LevelSuccessRewardsPlate>(root, "Content/Popup/RewardsPlate");
    _claimButton = Part<NuboButton>(root, "Content/Popup/ClaimButton");
    _coinMultiplierGroup = PartObject(root, "Content/Popup/CoinMultiplier");
    _coinMultiplierButton = Part<NuboButton>(root, "Content/Popup/CoinMultiplier/Button");
    _multiplierCard = PartObject(root, "Content/Popup/MultiplierCard");
    _multiplierGage = PartObject(root, "Content/Popup/MultiplierGage");
    _background = PartObject(root, "Background");
    _coinFlightParameters = Part<CurvedCollectParameters>(root, "CoinFlight");
    _x2FlightParameters = Part<CurvedCollectParameters>(root, "X2Flight");
    _trophyFlightParameters = Part<CurvedCollectParameters>(root, "TrophyFlight");
    _animator = GetComponent<engine::Animator>();
    _list = Part<engine::RecyclingListView>(root, "Content/Leaderboard/List");
    _giftBox = Part<LeagueLeaderboardCargoGiftBox>(root, "Content/GiftBox");
    if (engine::Transform* templates = root->Find("Content/Leaderboard/Templates"))
        templates->GetGameObject()->SetActive(false);
    if (!_plate) engine::Log::Error("Level-complete screen " + GetName() + " has no reward plate");
    if (!_claimButton) engine::Log::Error("Level-complete screen " + GetName() + " has no claim button");

    _clipEvents.Add(engine::AnimationEvents::Subscribe(
        GetGameObject(), "OnScreenOpenAnimationComplete",
        engine::WeakCall(this, [](LeagueLevelSuccessScreen& s, auto&) { s.OnScreenOpenAnimationComplete(); })));
    // Subscribed on the card's own object, since its clip runs on the card's animator and not on
    // the screen's.
    if (auto* card = _multiplierCard.Get())
        _clipEvents.Add(engine::AnimationEvents::Subscribe(
            card, "OnMultiplierAnimationOver",
            engine::WeakCall(this, [](LeagueLevelSuccessScreen& s, auto&) { s.OnMultiplierAnimationOver(); })));
}

// Must run once per instance, because each run adds the button listeners again and one press would
// then be handled twice.
void LeagueLevelSuccessScreen::PrepareOnce() {
    if (auto* claim = _claimButton.Get())
        claim->AddListener(engine::WeakCall(this, &LeagueLevelSuccessScreen::OnClaimButtonClicked));
    // The level system has already advanced the index: the level just won is one below.
    // The offer needs something that can pay for it: the ad manager (which tells the
    // player when no advertisement is loaded at the press) or a skip-ad ticket. A build
    // without either can never double the coins, so the offer stays hidden there.
    const bool payable = AdManagerAdapter::HasAdService(ShowAdRequestType::Rewarded) ||
                         InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket) > 0 ||
                         AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded);
    // With an opening level of 10, winning level 10 leaves the index at 11, and 11 - 1 >= 10 makes
    // the offer.
    const bool offered =
        ConfigSystem::GetBool(ConfigKey::LevelSuccessCoinMultiplierEnabled) &&
        LevelHelper::GetLevelIndex() - 1 >= ConfigSystem::GetInt(ConfigKey::LevelSuccessCoinMultiplierOpenLevel) &&
        payable;
    if (offered && _coinMultiplierButton) {
        _coinMultiplierButton->AddListener(
            engine::WeakCall(this, &LeagueLevelSuccessScreen::OnCoinMultiplierButtonClicked));
        // Tells the claim handler that the offer's button is in use and has to be locked together
        // with the claim button.
        _isCoinMultiplierButtonEnabled = true;
    } else {
        SetActive(_coinMultiplierGroup, false);
    }
    // The screen fills the board's list; the player does not drag it.
    if (auto* list = _list.Get()) {
        list->SetDataSource(this);
        if (auto* scroll = list->GetGameObject()->GetComponent<engine::ScrollRect>()) scroll->SetVertical(false);
    }
}

// Fills the screen for one win. The order matters: the stored win data feeds the plate, the plate
// supplies the start of the coin flight, and the banners must exist before the popup is placed,
// because its height depends on them.
void LeagueLevelSuccessScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    if (auto* box = _giftBox.Get()) box->SetCargoGiftBoxEnabled(false);
    // Banners of an earlier opening are removed, or SetPopupPosition would count them for this
    // win.
    for (const auto& banner : _banners)
        if (auto* b = banner.Get()) engine::GameObject::Destroy(b);
    _banners.clear();

    auto p = std::dynamic_pointer_cast<LeagueLevelSuccessScreenParameters>(parameters);
    if (!p) {
        engine::Log::Error("Level-complete screen opened without its parameters; an empty win is shown");
        p = std::make_shared<LeagueLevelSuccessScreenParameters>();
    }
    _rewardData = p->_rewardData;
    _gainedCollectibles = p->_gainedCollectibles;
    _multiplierAmount = p->_multiplierAmount;
    _gameEndType = p->GameEndType;
    // Read once and kept, so the animation, the board and the closing rule all agree even if the
    // tournament ends while the screen is open.
    _isTournamentActive = TournamentHelper::IsAnyTournamentActive();
    _winParameters = p->levelSuccessParameters;

    if (auto* content = _content.Get()) {
        content->SetAlpha(0);
        content->SetInteractable(false);
        engine::Sequence fade = engine::Tweens::NewSequence();
        // Runs before the fade, not after it, so the buttons already react while the content is
        // still appearing.
        fade.AppendCallback([content] { content->SetInteractable(true); });
        fade.Append(engine::Tweens::Fade(content, 1.0f, 0.5f));
        fade.SetTarget(content);
        // The open animation starts only after the fade. Its clip event later calls
        // OnScreenOpenAnimationComplete; without the clip state that call is made here, or the
        // board and the multiplier would never start.
        fade.OnComplete(engine::WeakCall(this, [](LeagueLevelSuccessScreen& s) {
            const char* state = s._isTournamentActive ? "LeagueLevelCompleteAnim" : "LevelCompleteAnimNoLeague";
            if (auto* animator = s._animator.Get(); animator && animator->HasState(state))
                animator->Play(state);
            else
                s.OnScreenOpenAnimationComplete();  // no open animation: its end is now
        }));
    }

    SetActive(_multiplierCard, MultiplierManager::IsMultiplierGageOpen(true));
    // The background's animation belongs to the tournament look, so it stands still when none is
    // active.
    if (auto* background = _background.Get())
        if (auto* animator = background->GetComponent<engine::Animator>()) animator->SetEnabled(_isTournamentActive);
    if (auto* plate = _plate.Get())
        plate->Prepare(_rewardData, _gainedCollectibles, _multiplierAmount, WinParameters());
    // Needs _rewardData and a prepared plate: the flight's target is chosen by the reward type and
    // its start is the plate's coin entry.
    PrepareCoinAnimation();
    // The gauge shows the win's multiplier, without its climb, only for a multiplied win.
    const bool gauge = !_gainedCollectibles.empty() && _multiplierAmount > 1.01f;
    SetActive(_multiplierGage, gauge);
    if (engine::GameObject* gage = _multiplierGage.Get(); gage && gauge)
        if (auto* visual = gage->GetComponent<MultiplierGageVisual>()) visual->UpdateVisuals(_multiplierAmount, false);
    // Has to come before SetPopupPosition, which asks whether a banner was created.
    ProcessBanners();
    SetPopupPosition();
    if (auto* board = GetTransform()->Find("Content/Leaderboard"))
        board->GetGameObject()->SetActive(_isTournamentActive);
    // What follows reads tournament data and builds board rows, which have no meaning without a
    // tournament.
    if (!_isTournamentActive) return;
    SetActive(_background, true);
    // Bronze gets the blue background, every higher league the pink one.
    const bool bronze = TournamentDataHelper::GetPersistedData().LeagueType == LeagueType::Bronze;
    if (auto* background = _background.Get()) {
        if (auto* pink = background->GetTransform()->Find("Pink")) pink->GetGameObject()->SetActive(!bronze);
        if (auto* blue = background->GetTransform()->Find("Blue")) blue->GetGameObject()->SetActive(bronze);
    }
    BuildLeaderboardRows();
}

// Prefers the parameters handed over with this win and uses those of the last LevelSuccess event
// only when none came. The result is a reference, so it must not be kept past the next Prepare or
// event.
const ParameterDictionary& LeagueLevelSuccessScreen::WinParameters() const {
    return _winParameters.Empty() ? S()._levelSuccessParameters : _winParameters;
}

// Creates at most one banner, the offer with the lowest priority number. With priorities 5, 2 and
// 2 the first of the two 2s is shown.
void LeagueLevelSuccessScreen::ProcessBanners() {
    struct Offer {
        int priority;
        std::string path;
    };
    std::vector<Offer> offers;
    for (const auto& [key, value] : WinParameters()) {
        // rfind with position 0 can only match at the start of the key, so this is a prefix test.
        if (key.rfind("banner_", 0) != 0) continue;
        const auto* pair = value.TryGet<nlohmann::ordered_json>();
        // The shape is checked in full before the values are taken, since get would throw on a
        // wrong type. A bad entry is logged and skipped, and the other offers still count.
        if (!pair || !pair->is_array() || pair->size() != 2 || !(*pair)[0].is_number_integer() ||
            !(*pair)[1].is_string()) {
            engine::Log::Error("Banner entry \"" + key + "\" is not a [priority, template] pair");
            continue;
        }
        offers.push_back({(*pair)[0].get<int>(), (*pair)[1].get<std::string>()});
    }
    if (offers.empty()) return;
    // The sort is stable so that offers of equal priority keep the order of the dictionary.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const Offer& a, const Offer& b) { return a.priority < b.priority; });
    engine::GameObject* banner = engine::Templates::Instantiate(offers.front().path, GetTransform());
    // ISuccessScreenBanner is a plain interface, so the components are walked by index and tested
    // with dynamic_cast; each one that implements it is prepared.
    for (size_t i = 0; i < banner->ComponentCount(); ++i)
        if (auto* b = dynamic_cast<ISuccessScreenBanner*>(banner->GetComponentAt(i))) b->Prepare();
    _banners.emplace_back(banner);
}

// Moves the popup to make room for banners. The ad banner and the feature banner each count one,
// so n is 0, 1 or 2 and picks one of three viewport heights. Without a popup or a main camera the
// template's position stays.
void LeagueLevelSuccessScreen::SetPopupPosition() {
    engine::RectTransform* popup = _popup.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!popup || !camera) return;
    const int n = (!AdManagerAdapter::IsNoAd() && ConfigSystem::GetBool(ConfigKey::BannerEnabled) ? 1 : 0) +
                  (_banners.empty() ? 0 : 1);
    const float y = n == 0   ? viewportPositionNoBanner
                    : n == 1 ? viewportPositionSingleBanner
                             : viewportPositionDoubleBanner;
    engine::Canvas* canvas = engine::Canvas::FindFor(*popup);
    // A viewport point needs a depth to become a world point; the canvas plane's distance puts it
    // on the plane where the popup is drawn. 8 is used when no canvas is found.
    const float distance = canvas ? canvas->GetPlaneDistance() : 8;
    const engine::Vector3 world = camera->ViewportToWorldPoint({0.5f, y, distance});
    // The world point is converted to the parent's space because the popup's position is set
    // locally. Its own depth is kept, so only x and y change.
    engine::Transform* parent = popup->GetParent();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    popup->SetLocalPosition({local.x, local.y, popup->GetLocalPosition().z});
}

// Builds the coin flight without starting it. It runs again after the coins are multiplied, so it
// first drops the old flight. Each early return leaves _coinFlight empty, which PlayCoinAnimation
// takes as nothing to fly.
void LeagueLevelSuccessScreen::PrepareCoinAnimation() {
    _coinFlight.reset();
    _coinTarget = {};
    LevelSuccessRewardsPlate* plate = _plate.Get();
    CurvedCollectParameters* p = _coinFlightParameters.Get();
    if (!plate || !plate->GetCoinRewardRect() || !p) return;
    auto [target, rect] = RewardTargetHelper::TryGetTarget(_rewardData.Type);
    if (!target || !rect) return;  // no coin bar: the claim releases the coins at once
    _coinTarget = target;
    p->StartingFrom = plate->GetCoinRewardRect();
    p->GoingTo = rect;
    // The same count must reach _coinCount and the flight data below, because OnCoinLanded splits
    // the reward by it. A configured 0 becomes 1 in both.
    _coinCount = FlightCount(*p);
    _coinLandings = 0;
    _coinPulse.SetTarget(rect);
    auto data = CurvedCollect::Build(
        *p, engine::WeakCall(this, &LeagueLevelSuccessScreen::OnCoinLanded),
        engine::WeakCall(this,
                         [](LeagueLevelSuccessScreen& s) {
                             if (auto* t = s._coinTarget.Get()) t->OnSequenceComplete(s._rewardData.Type);
                             // With the coin offer switched on, the claim starts this flight, so
                             // its end completes the coin part. Otherwise the flight runs on its
                             // own after the trophies and the claim completes that part, so the
                             // screen waits for the player.
                             if (ConfigSystem::GetBool(ConfigKey::LevelSuccessCoinMultiplierEnabled))
                                 s.CloseScreen(ClosePart::Coin);
                         }),
        [](engine::GameObject* coin) {
            if (auto* animator = coin->GetComponent<engine::Animator>()) animator->Play("CoinRotate");
        });
    data->_count = _coinCount;
    data->SetRemainingCount(_coinCount);
    _coinFlight = data;
}

// Releases one landing's share of the held-back coins and moves the bar along with it.
void LeagueLevelSuccessScreen::OnCoinLanded() {
    // The index counts from 0, so the hit sound plays on landings 0, 2, 4 and so on, and not on
    // each coin of a dense flight.
    const int i = _coinLandings++;
    if (i % 2 == 0) AudioManager::PlayAudio(AudioType::RewardCoinHitToBar);
    const int amount = _rewardData.Amount;
    // The last landing takes the remainder, so the landings release exactly the reward.
    const int release = RewardTargetPulse::AmountOfLanding(amount, _coinCount, i);
    // Guards against releasing twice. If EnsureDelays has already released a reward of 30 while
    // coins are in the air, _releasedCoins is 30, `left` is 0, and later landings only animate the
    // bar.
    const int left = std::max(amount - _releasedCoins, 0);
    const int now = std::min(release, left);
    if (now > 0) {
        InventoryHelper::ReduceDelayed(_rewardData.Type, now);
        _releasedCoins += now;
    }
    if (auto* t = _coinTarget.Get()) t->OnSingleComplete(_rewardData.Type);
    _coinPulse.Punch(coinSizeMultiply, coinAnimationSpeedMultiplier, coinPulseEase);
}

void LeagueLevelSuccessScreen::PlayCoinAnimation() {
    if (!_coinFlight) {
        // Nothing can fly (no coin entry or no coin bar): the coins are released at the end.
        CloseScreen(ClosePart::Coin);
        return;
    }
    _coinFlight->Play();
    // A level ended by a skip gets no collect sound for the flight.
    if (_gameEndType != GameEndType::Skip && _gameEndType != GameEndType::SideSkip)
        AudioManager::PlayAudio(AudioType::CoinCollect);
}

// Starts the multiplier and the board, with a detour for survivor levels. The survivor test looks
// at the level just won, one below the current index, mapped to its real index. If any part of the
// detour is missing, the plain path runs at once.
void LeagueLevelSuccessScreen::OnScreenOpenAnimationComplete() {
    // The board's sequence starts the collect animations at its trophy moment.
    const bool survivor = LevelHelper::GetLevelType(LevelHelper::GetRealLevelIndex(LevelHelper::GetLevelIndex() - 1)) ==
                          LevelType::SurvivorMode;
    LevelSuccessRewardsPlate* plate = _plate.Get();
    if (!_isTournamentActive || !_giftBox || !survivor || !plate || !plate->GetTrophyRewardRect()) {
        CheckMultiplierAnimation();
        if (_isTournamentActive) PlayLeaderboardAnimation();
        return;
    }
    // A survivor level's trophies come out of the cargo box to the plate first.
    _giftBox->SetCargoGiftBoxEnabled(true);
    // The multiplier waits for the trophies to reach the plate, and the board waits a further
    // Multiplier_Delay so that the two do not start together.
    _giftBox->PlayTrophyFlyAnimation(
        plate->GetTrophyRewardRect(), engine::WeakCall(this, [](LeagueLevelSuccessScreen& s) {
            s.CheckMultiplierAnimation();
            engine::Tweens::DelayedCall(Multiplier_Delay,
                                        engine::WeakCall(&s, &LeagueLevelSuccessScreen::PlayLeaderboardAnimation))
                .SetTarget(&s);
        }));
}

// Plays the card only for a multiplied win with collectibles. Without the card's clip the end
// handler is called directly, since no clip event would come to multiply the plate's collectibles.
void LeagueLevelSuccessScreen::CheckMultiplierAnimation() {
    if (_gainedCollectibles.empty() || _multiplierAmount <= 1.01f) return;
    engine::GameObject* card = _multiplierCard.Get();
    if (!card) return;
    card->SetActive(true);
    if (auto* animator = card->GetComponent<engine::Animator>(); animator && animator->HasState("MultiplierCardAnim"))
        animator->Play("MultiplierCardAnim");
    else
        OnMultiplierAnimationOver();
}

// The card is used up here. A later CheckMultiplierAnimation finds none and returns, so the
// collectibles are not multiplied again.
void LeagueLevelSuccessScreen::OnMultiplierAnimationOver() {
    if (auto* card = _multiplierCard.Get()) engine::GameObject::Destroy(card);
    if (auto* plate = _plate.Get()) plate->MultiplyCollectibles(WinParameters());
    if (auto* animator = _animator.Get(); animator && animator->HasState("LeagueLevelCompleteShake"))
        animator->Play("LeagueLevelCompleteShake");
}

void LeagueLevelSuccessScreen::PlayCollectAnimations() {
    PlayTrophyAnimation();
    // With the coin offer switched on, the coins wait for the claim, as the player may still
    // double them. Otherwise they follow the trophies after a delay.
    if (!ConfigSystem::GetBool(ConfigKey::LevelSuccessCoinMultiplierEnabled)) {
        engine::Tweens::DelayedCall(coinDelayAfterTrophyCollect,
                                    engine::WeakCall(this, &LeagueLevelSuccessScreen::PlayCoinAnimation));
    }
}

// Flies the trophies from the plate to the player's travelling row and reports the trophy part at
// the end.
void LeagueLevelSuccessScreen::PlayTrophyAnimation() {
    if (auto* box = _giftBox.Get()) box->PlayDisappearAnim();
    LevelSuccessRewardsPlate* plate = _plate.Get();
    CurvedCollectParameters* p = _trophyFlightParameters.Get();
    engine::RectTransform* target = TravellingRowTrophy();
    // An existing flight means a repeated call, which is ignored because that flight reports for
    // itself. A missing start, target or setting reports the part at once, or the flow would wait
    // for it forever.
    if (_trophyFlight || !plate || !plate->GetTrophyRewardRect() || !p || !target) {
        // Nothing to fly from or to: the trophy part is done at once.
        if (!_trophyFlight) CloseScreen(ClosePart::Trophy);
        return;
    }
    p->StartingFrom = plate->GetTrophyRewardRect();
    p->GoingTo = target;
    const int count = FlightCount(*p);
    _trophyFlight = CurvedCollect::Build(
        *p, nullptr, engine::WeakCall(this, [](LeagueLevelSuccessScreen& s) { s.CloseScreen(ClosePart::Trophy); }));
    _trophyFlight->_count = count;
    _trophyFlight->SetRemainingCount(count);
    _trophyFlight->Play();
}

// Accepts one press; the phase blocks further ones even before the button looks disabled.
void LeagueLevelSuccessScreen::OnClaimButtonClicked() {
    if (_phase != ClosePhase::Showing) return;
    _phase = ClosePhase::Claimed;
    SetInteractable(_claimButton, false);
    if (_isCoinMultiplierButtonEnabled) SetInteractable(_coinMultiplierButton, false);
    // Without a win-streak screen to follow, the player need not watch the board: its sequence and
    // the trophy flight are stopped and the trophies count as home. With one, CloseScreen still
    // waits for the trophies while a tournament is active.
    if (!WinStreakEventAdapter::ShouldShowWinAnimation()) {
        if (_leaderboardSequence) _leaderboardSequence->Kill();
        if (_trophyFlight) _trophyFlight->Kill();
        _trophiesHome = true;
    }
    // Either the coin flight starts now and completes the coin part when it ends, or the coins
    // have their own timing and the claim itself completes it.
    if (ConfigSystem::GetBool(ConfigKey::LevelSuccessCoinMultiplierEnabled))
        PlayCoinAnimation();
    else
        CloseScreen(ClosePart::Coin);
    if (auto* claim = _claimButton.Get())
        if (auto* animator = claim->GetComponent<engine::Animator>(); animator && animator->HasState("Disappear"))
            animator->Play("Disappear");
}

// Called once for each part, in either order. In a tournament, coins arriving first only set their
// flag and the trophies' call ends the flow; without a tournament the coins alone are enough. The
// >= relies on EndingFlow and Released being the last phases.
void LeagueLevelSuccessScreen::CloseScreen(ClosePart part) {
    if (_phase >= ClosePhase::EndingFlow) return;
    (part == ClosePart::Trophy ? _trophiesHome : _coinsHome) = true;
    // The flow ends with the coins home, and the trophies too while a tournament runs.
    if (!_coinsHome || (_isTournamentActive && !_trophiesHome)) return;
    // Set before the delayed step, so a part that reports during the 0.1 seconds cannot start a
    // second ending.
    _phase = ClosePhase::EndingFlow;
    if (WinStreakEventAdapter::ShouldShowWinAnimation()) {
        engine::Tweens::DelayedCall(
            0.1f, engine::WeakCall(this, [](LeagueLevelSuccessScreen& s) {
                // The win-streak event opens its win screen with its own
                // parameters; the completion brings the flow back here.
                auto parameters = std::make_shared<WinStreakEventScreenParameters>();
                parameters->openType = WinStreakEventScreenOpenType::Win;
                parameters->isFirstOpen = false;
                parameters->onComplete = engine::WeakCall(&s, &LeagueLevelSuccessScreen::OnEndFlowComplete);
                ScreenManager::ShowScreen(WinStreakEventAdapter::WinAnimationScreenType(), parameters);
            }));
        return;
    }
    OnEndFlowComplete();
}

// Releases the held-back coins first, so that listeners of the completion event find the full
// amount. The delayed call captures nothing of the screen and so does not depend on it staying
// alive.
void LeagueLevelSuccessScreen::OnEndFlowComplete() {
    EnsureDelays();
    engine::Tweens::DelayedCall(0.1f, [] {
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccessFlowComplete, nullptr, std::nullopt, std::nullopt,
                                         true);
    });
}

// Runs its release once, guarded by the phase. With a reward of 30 and 20 already landed it
// releases 10. Marking everything as released then turns coins still in flight into mere
// animation.
void LeagueLevelSuccessScreen::EnsureDelays() {
    if (_phase == ClosePhase::Released) return;
    _phase = ClosePhase::Released;
    // Only what the flight has not released yet: other grants held back for
    // the same counter stay held for their own animations.
    const int left = _rewardData.Amount - _releasedCoins;
    if (left > 0) InventoryHelper::ReduceDelayed(_rewardData.Type, left);
    _releasedCoins = _rewardData.Amount;
}

// A scene change can drop the screen before the flow ends; the coins are released here too, or
// they would stay held back.
void LeagueLevelSuccessScreen::OnDroppedBySceneChange() { EnsureDelays(); }

// Locks both buttons while the ad runs but leaves the phase at Showing, so the claim still works
// once the result is in.
void LeagueLevelSuccessScreen::OnCoinMultiplierButtonClicked() {
    if (_phase != ClosePhase::Showing) return;
    SetInteractable(_claimButton, false);
    SetInteractable(_coinMultiplierButton, false);
    AdManagerAdapter::ShowRewardedAd({"success_coin_multiplier", ""},
                                     engine::WeakCall(this, &LeagueLevelSuccessScreen::OnCoinMultiplierResult));
}

void LeagueLevelSuccessScreen::OnCoinMultiplierResult(AdShowResult result) {
    // Only a failed ad gives both buttons back for another try. Any other result goes on to the
    // grant below.
    if (result == AdShowResult::Failed) {
        SetInteractable(_coinMultiplierButton, true);
        SetInteractable(_claimButton, true);
        return;
    }
    // Kept from before the multiplication, because the flight and the plate both work from the
    // single amount.
    const int amount = _rewardData.Amount;
    AudioManager::PlayAudio(AudioType::x2CoinReward);
    if (auto* group = _coinMultiplierGroup.Get())
        if (auto* animator = group->GetComponent<engine::Animator>(); animator && animator->HasState("Disappear"))
            animator->Play("Disappear");
    // The level's coins were granted before the screen opened; the ad adds them once more.
    InventoryHelper::AddInventoryItem(_rewardData, "CoinMultiplier", "", true);
    // Must follow the grant, which would otherwise add the multiplied amount. From here on
    // EnsureDelays counts with the new total, even if the screen is dropped during the flight.
    _rewardData = RewardData(_rewardData.Type, amount * COIN_MULTIPLIER);

    LevelSuccessRewardsPlate* plate = _plate.Get();
    CurvedCollectParameters* p = _x2FlightParameters.Get();
    engine::GameObject* card = _multiplierCard.Get();
    if (auto* animator = card ? card->GetComponent<engine::Animator>() : nullptr;
        animator && animator->HasState("SuccessButtonCoinMultiplier"))
        animator->Play("SuccessButtonCoinMultiplier");
    // Without a flight the end step runs directly, because it is the one that enables the claim
    // button again.
    if (!plate || !p || !plate->GetCoinRewardRect()) {
        OnX2FlightEnd(amount);
        return;
    }
    plate->StartReceivingCoinMultiplier();
    p->GoingTo = plate->GetCoinRewardRect();
    // A start set in the template wins. Otherwise the coins leave from the multiplier card, or
    // from the popup when the card is already destroyed.
    if (!p->StartingFrom) p->StartingFrom = card ? card->GetRectTransform() : _popup.Get();
    const int count = FlightCount(*p);
    // Shared, because the callback may be copied and all copies have to advance one count.
    auto landed = std::make_shared<int>(0);
    auto flight = CurvedCollect::Build(
        *p,
        engine::WeakCall(
            this, [landed, count, amount](LeagueLevelSuccessScreen& s) { s.OnX2CoinLanded(++*landed, count, amount); }),
        engine::WeakCall(this, [amount](LeagueLevelSuccessScreen& s) { s.OnX2FlightEnd(amount); }));
    flight->_count = count;
    flight->SetRemainingCount(count);
    flight->Play();
}

void LeagueLevelSuccessScreen::OnX2CoinLanded(int landed, int count, int amount) {
    const float share = std::clamp(static_cast<float>(landed) / static_cast<float>(count), 0.0f, 1.0f);
    const int v = static_cast<int>(std::ceil(2.0f * amount + 2.0f * amount * share));
    if (auto* plate = _plate.Get()) plate->SetCoinRewardAmountText(RewardData(_rewardData.Type, v), 2);
}

// Shows the multiplied amount and rebuilds the coin flight, so that its landings split the new
// total. Only the claim button comes back; the offer is hidden and cannot be taken twice.
void LeagueLevelSuccessScreen::OnX2FlightEnd(int amount) {
    if (auto* plate = _plate.Get()) {
        plate->PrepareForCoinMultiplier(RewardData(_rewardData.Type, amount * COIN_MULTIPLIER), COIN_MULTIPLIER);
        plate->MultiplyCoins();
    }
    PrepareCoinAnimation();
    SetActive(_coinMultiplierGroup, false);
    SetInteractable(_claimButton, true);
}

}  // namespace quorlin
