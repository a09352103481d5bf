/*
 * Runs one showing of the card offer: face-down cards are tapped, offered bundles appear under
 * them, decoys turn over on the rest, and Continue gathers the offered cards for buying one by one
 * or together. Progress lives in the helper's persisted record, and Prepare rebuilds the matching
 * stage from it, so a screen reopened midway picks up where the player stopped. PrepareOnce must
 * have filled the two card lists first: a place in dummyCards is a card position, a place in
 * rewardCards is a bundle index. Timed steps go through After, which ties them to the current
 * showing.
 */
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferCard.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {
namespace {
using Helper = LimitedTimeOfferHelper;
constexpr const char* kContext = "LimitedTimeOfferScreen";
// Indexed by a bundle's place in GetOfferedBundleIndices, not by its rarity: the first offered
// bundle goes to EpicTarget, the second to LegendaryTarget, the third to RareTarget. Reordering
// the entries moves the cards in Gather.
constexpr const char* kTargets[] = {"Panel/Cards/EpicTarget", "Panel/Cards/LegendaryTarget", "Panel/Cards/RareTarget"};

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void SetActive(const engine::Component& owner, const char* path, bool active) {
    if (engine::Transform* t = owner.GetTransform()->Find(path)) t->GetGameObject()->SetActive(active);
}

// Accepts null, so a caller can pass the result of Find directly, even when the part was destroyed
// in an earlier stage.
void DestroyPart(engine::Transform* part) {
    if (part) engine::GameObject::Destroy(part->GetGameObject());
}
}  // namespace

// Only the timings and the target scale are read here; the two curves that Gather uses are not.
// The keys belong to the template's data format, so renaming a field must leave its key as it is.
void LimitedTimeOfferScreen::Deserialize(const nlohmann::json& data) {
    auto read = [&](const char* key, float& field) {
        field = engine::TemplateFields::Float(data, key, field, kContext);
    };
    read("inputUnlockDelay", inputUnlockDelay);
    read("dealAudioStartDelay", dealAudioStartDelay);
    read("dealAudioInterval", dealAudioInterval);
    read("cardGlowAudioDelay", cardGlowAudioDelay);
    read("turnOverUnselectedCardsTime", turnOverUnselectedCardsTime);
    read("continueButtonAppearTime", continueButtonAppearTime);
    read("cardMoveAnimationDuration", cardMoveAnimationDuration);
    read("eventCompleteScreenHideDelay", eventCompleteScreenHideDelay);
    read("cardTargetScale", cardTargetScale);
}

// Runs the action later, but only if the same showing is still on screen. If the screen closes
// during showing 3 and opens again as showing 4, an action queued in 3 finds the numbers different
// and is dropped; checking isScreenActive alone would let it through. Making the screen the
// tween's target lets OnDestroy kill what is still waiting.
void LimitedTimeOfferScreen::After(float seconds, std::function<void(LimitedTimeOfferScreen&)> action) {
    const int showing = _showing;
    engine::Tweens::DelayedCall(seconds,
                                engine::WeakCall(this,
                                                 [showing, action = std::move(action)](LimitedTimeOfferScreen& self) {
                                                     if (self._showing == showing && self.isScreenActive) action(self);
                                                 }))
        .SetTarget(this);
}

// Gives null for an index outside the list, so callers can pass a lookup result such as
// GetNextBundleIndexToOpen straight in and test only the card.
LimitedTimeOfferCard* LimitedTimeOfferScreen::RewardCard(int bundleIndex) const {
    if (bundleIndex < 0 || bundleIndex >= static_cast<int>(rewardCards.size())) return nullptr;
    return rewardCards[bundleIndex].Get();
}

// Children are found by number until the first one missing, so the numbering must start at 0 and
// have no gap: with Dummy0, Dummy1 and Dummy3, only two cards are collected. The numbers also
// carry meaning, since dummy positions are saved in the persisted record.
void LimitedTimeOfferScreen::PrepareOnce() {
    for (int i = 0;; ++i) {
        engine::Transform* t = GetTransform()->Find(fmt::format("Panel/Cards/Dummy{0}", i));
        if (!t) break;
        dummyCards.emplace_back(t->GetComponent<LimitedTimeOfferCard>());
    }
    // The number in a reward card's name is the index of its bundle in the configured data, so the
    // cards must follow the order of that list.
    for (int i = 0;; ++i) {
        engine::Transform* t = GetTransform()->Find(fmt::format("Panel/Cards/Reward{0}", i));
        if (!t) break;
        rewardCards.emplace_back(t->GetComponent<LimitedTimeOfferCard>());
    }
    if (Helper::AreAllCardsOpened()) {
        _isSelectionComplete = true;
    } else {
        // Each listener keeps a tracked reference to its card, because tap buttons and cards can
        // be destroyed separately from the screen; OnCardClicked turns away a null card.
        for (const auto& tracked : dummyCards)
            if (LimitedTimeOfferCard* card = tracked.Get())
                if (NuboButton* tap = card->button())
                    tap->AddListener(engine::WeakCall(
                        this, [tracked = engine::Tracked<LimitedTimeOfferCard>(card)](LimitedTimeOfferScreen& self) {
                            self.OnCardClicked(tracked.Get());
                        }));
    }
    WireScreenButton(*this, "Panel/CloseButton", [this] { OnCloseClicked(); });
    WireScreenButton(*this, "Panel/PurchaseAllButton", [this] { OnPurchaseAllClicked(); });
    WireScreenButton(*this, "Panel/ContinueButton", [this] { OnContinueClicked(); });
    // The subscription stays for the life of the screen object, across showings, and is released
    // in OnDestroy. OnPurchase therefore checks whether the screen is active.
    _itemBought = IAPHelper::SubscribeOnItemBought(engine::WeakCall(this, &LimitedTimeOfferScreen::OnPurchase));
}

void LimitedTimeOfferScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // Must come before the first After call below: it makes steps left over from an earlier
    // showing stale and gives the new ones their number.
    ++_showing;
    if (auto* own = dynamic_cast<LimitedTimeOfferScreenParameters*>(parameters.get())) {
        // The callback is taken out of the parameters, and their copy is cleared explicitly
        // because a moved-from std::function has no specified state. Preparing again with the same
        // parameters object therefore can't bring the old callback back.
        _onComplete = std::move(own->OnComplete);
        own->OnComplete = nullptr;
    }
    for (size_t i = 0; i < rewardCards.size(); ++i)
        if (LimitedTimeOfferCard* card = rewardCards[i].Get()) card->Init(static_cast<int>(i));
    SetActive(*this, "Panel/ContinueButton", false);
    SetActive(*this, "Panel/PurchaseAllButton", false);
    SetActive(*this, "Panel/DiscountBadge", false);
    engine::Canvas::RefreshAll();
    // With all cards opened, the stage after selection is rebuilt. Otherwise the cards tapped in
    // earlier showings are turned again and the rest wait for taps.
    if (Helper::AreAllCardsOpened()) {
        _isSelectionComplete = true;
        OnScreenOpenAfterSelectionFinished();
    } else {
        TurnOverSelectedCards();
        // Three deal sounds at even steps: with a start delay of 0.5 and an interval of 0.2 they
        // play at 0.5, 0.7 and 0.9 seconds.
        for (int i = 0; i < 3; ++i)
            After(dealAudioStartDelay + dealAudioInterval * i,
                  [](LimitedTimeOfferScreen&) { AudioManager::PlayAudio(AudioType::LimitedTimeOfferCardDeal); });
    }
    // Blocks card taps only; the Close, Continue and purchase buttons don't look at this flag.
    _isInputAllowed = false;
    After(inputUnlockDelay, [](LimitedTimeOfferScreen& self) { self._isInputAllowed = true; });
    AudioManager::PlayAudio(AudioType::LimitedTimeOfferMusic, true);
    // Reset for each showing, since a true value left by an earlier close would stop the automatic
    // close below.
    Helper::IsScreenClosedAfterEventComplete() = false;
    // Once everything is bought there is nothing left to do here, so the screen closes itself
    // after a delay. The flag is set by OnCloseClicked and keeps the closing steps from running a
    // second time when the player was quicker.
    if (Helper::AreAllBundlesPurchased())
        After(eventCompleteScreenHideDelay, [](LimitedTimeOfferScreen& self) {
            if (Helper::IsScreenClosedAfterEventComplete()) return;
            Helper::OnPopupClose();
            self.HideScreen();
            self.RunOnComplete();
        });
}

void LimitedTimeOfferScreen::HideScreen(const std::string& source) {
    AudioManager::StopAudio(AudioType::LimitedTimeOfferMusic);
    BaseScreen::HideScreen(source);
}

void LimitedTimeOfferScreen::OnCardClicked(LimitedTimeOfferCard* card) {
    if (_isSelectionComplete || !_isInputAllowed || !card) return;
    TurnOverNextCard(card);
    AudioManager::PlayAudio(AudioType::LimitedTimeOfferCardTap);
}

// Puts a reward card in the place of a face-down one. The dummy object stays active and only its
// visuals are hidden, so its position can still be read. Local positions can be copied because
// both kinds of card sit under Panel/Cards. Positions come from saved data too, so one out of
// range is ignored. The selected argument is true for an offered bundle and false for a decoy.
void LimitedTimeOfferScreen::ShowCardAt(LimitedTimeOfferCard* reward, int position, bool selected) {
    if (!reward || position < 0 || position >= static_cast<int>(dummyCards.size())) return;
    LimitedTimeOfferCard* dummy = dummyCards[position].Get();
    if (!dummy) return;
    reward->GetTransform()->SetLocalPosition(dummy->GetTransform()->GetLocalPosition());
    if (engine::GameObject* back = dummy->visuals()) back->SetActive(false);
    reward->GetGameObject()->SetActive(true);
    reward->TurnOver(true, selected);
}

// The tapped card decides only where the bundle appears; which bundle it is comes from the helper.
// The bundle and the count are both read before SetOpenedCardIndex changes the record. With two
// cards already open and a tap on position 5, opened is 2, position 5 is saved third, and
// listeners are told 3.
void LimitedTimeOfferScreen::TurnOverNextCard(LimitedTimeOfferCard* card) {
    const int position = [&] {
        for (size_t i = 0; i < dummyCards.size(); ++i)
            if (dummyCards[i].Get() == card) return static_cast<int>(i);
        return -1;
    }();
    const int next = Helper::GetNextBundleIndexToOpen();
    // Checked before anything is changed, so a refused tap leaves the record and the card's button
    // as they were.
    if (position < 0 || !RewardCard(next)) {
        // The data offers fewer bundles than the taps ask for: nothing turns.
        engine::Log::Error(
            fmt::format("{0}: no card for the next bundle ({1}); the tap turns nothing", kContext, next));
        return;
    }
    // Without its button a turned card can't be tapped again, which keeps its position from being
    // recorded twice.
    if (NuboButton* tap = card->button()) engine::GameObject::Destroy(tap->GetGameObject());
    const int opened = static_cast<int>(Helper::GetOpenedCardIndices().size());
    ShowCardAt(RewardCard(next), position, true);
    Helper::SetOpenedCardIndex(position);
    // Runs before the event is raised, so listeners to the last card's event already find the
    // selection complete.
    if (Helper::AreAllCardsOpened()) OnSelectionFinish();
    Helper::RaiseAfterCardOpen(opened + 1);
}

// Replays the saved taps. The tap at place k showed the bundle with reward order k + 1, so saved
// positions {4, 0, 7} put order 1 on card 4, order 2 on card 0 and order 3 on card 7. This works
// only while the saved list stays in tap order.
void LimitedTimeOfferScreen::TurnOverSelectedCards() {
    const std::vector<int> opened = Helper::GetOpenedCardIndices();
    for (size_t k = 0; k < opened.size(); ++k) {
        const int position = opened[k];
        if (position >= 0 && position < static_cast<int>(dummyCards.size()))
            if (LimitedTimeOfferCard* dummy = dummyCards[position].Get())
                if (NuboButton* tap = dummy->button()) engine::GameObject::Destroy(tap->GetGameObject());
        ShowCardAt(RewardCard(Helper::GetBundleIndexWithRewardOrder(static_cast<int>(k) + 1)), position, true);
    }
}

// Used when the screen opens after selection, when some bundles may already be bought. The
// fallback item keeps _offerIapItemType filled, which InitPurchaseAllButton relies on when it
// dereferences it.
void LimitedTimeOfferScreen::SetRemaining() {
    _remainingBundleIndices = Helper::GetOfferedBundleIndicesNotPurchased();
    _offerIapItemType = Helper::GetIapItemTypeByBundleIndices(_remainingBundleIndices);
    if (!_offerIapItemType) _offerIapItemType = IAPItemType::limited_time_offer_7;
}

// Runs once the last needed card is tapped. The purchase-all button isn't shown until Gather, so
// the whole offered list is taken here, where SetRemaining would leave out bought bundles.
void LimitedTimeOfferScreen::OnSelectionFinish() {
    _isSelectionComplete = true;
    _remainingBundleIndices = Helper::GetOfferedBundleIndices();
    _offerIapItemType = Helper::GetIapItemTypeByBundleIndices(_remainingBundleIndices);
    if (!_offerIapItemType) _offerIapItemType = IAPItemType::limited_time_offer_7;
    for (const auto& tracked : dummyCards)
        if (LimitedTimeOfferCard* dummy = tracked.Get())
            if (NuboButton* tap = dummy->button()) engine::GameObject::Destroy(tap->GetGameObject());
    DestroyPart(GetTransform()->Find("Panel/ChooseText"));
    // Both delays count from the last tap, not one after the other: with 1.0 and 2.5, the decoys
    // turn at 1.0 and Continue appears at 2.5 seconds.
    After(turnOverUnselectedCardsTime, [](LimitedTimeOfferScreen& self) { self.TurnOverUnselectedCards(); });
    After(continueButtonAppearTime,
          [](LimitedTimeOfferScreen& self) { SetActive(self, "Panel/ContinueButton", true); });
}

// Reads the positions as decimal digits in tap order: {4, 0, 7} gives 407, while {7, 0, 4} gives
// 704. The order therefore counts as well as the set. Nine one-digit positions still fit an int.
int LimitedTimeOfferScreen::DecoySeed(const std::vector<int>& openedPositions) {
    int seed = 0;
    for (int position : openedPositions) seed = seed * 10 + position;
    return seed;
}

// Depends on nothing but its arguments, so a reopened screen shows each decoy where it was before,
// without the places being saved.
std::vector<std::pair<int, int>> LimitedTimeOfferScreen::PlaceDecoys(const std::vector<int>& decoyBundles,
                                                                     const std::vector<int>& openedPositions,
                                                                     int cardCount) {
    std::vector<int> shuffled = decoyBundles;
    // A generator of our own with a fixed algorithm: the same taps give the
    // same places on every device, and the program's shared random source
    // keeps its sequence.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(DecoySeed(openedPositions)));
    // Shuffles from the end: each pass swaps a random entry among the first n into slot n - 1,
    // then shrinks the range. It is written out with a plain remainder because std::shuffle and
    // the standard distributions may give different results between library implementations, while
    // the output of mt19937 is fixed. Lists of zero or one entry skip the loop.
    for (size_t n = shuffled.size(); n >= 2; --n) {
        const size_t k = generator() % n;
        std::swap(shuffled[k], shuffled[n - 1]);
    }
    std::vector<std::pair<int, int>> placed;  // (position, bundle index)
    size_t next = 0;
    // Free positions are filled in ascending order. With opened {4, 0, 7} and shuffled {5, 3},
    // position 1 gets bundle 5 and position 2 gets bundle 3. The loop ends when either side runs
    // out, so surplus decoys are not placed and surplus cards stay face down.
    for (int position = 0; position < cardCount && next < shuffled.size(); ++position)
        if (!Contains(openedPositions, position)) placed.emplace_back(position, shuffled[next++]);
    return placed;
}

// Serves both the live selection and a reopened screen. Bundles with reward order 0 are neither
// offered nor decoys and are passed over, as are bundles that have no card in the layout.
void LimitedTimeOfferScreen::TurnOverUnselectedCards() {
    std::vector<int> decoys;
    const auto& bundles = Helper::Rewards().Bundles;
    for (size_t i = 0; i < bundles.size() && i < rewardCards.size(); ++i)
        if (bundles[i].RewardOrder < 0) decoys.push_back(static_cast<int>(i));
    for (const auto& [position, bundle] :
         PlaceDecoys(decoys, Helper::GetOpenedCardIndices(), static_cast<int>(dummyCards.size())))
        ShowCardAt(RewardCard(bundle), position, false);
    After(cardGlowAudioDelay,
          [](LimitedTimeOfferScreen&) { AudioManager::PlayAudio(AudioType::LimitedTimeOfferCardTurnAll); });
}

void LimitedTimeOfferScreen::OnScreenOpenAfterSelectionFinished() {
    DestroyPart(GetTransform()->Find("Panel/ChooseText"));
    // Has to precede Gather, which without animation sets up the purchase-all button at once and
    // needs the item chosen here.
    SetRemaining();
    if (Helper::IsContinueClicked()) {
        Gather(false);
        return;
    }
    TurnOverSelectedCards();
    TurnOverUnselectedCards();
    // The decoys were turned just above without their delay, so only the rest of the wait remains:
    // 2.5 less 1.0 leaves 1.5 seconds. The lower bound of zero covers a Continue time shorter than
    // the turning time.
    After(std::max(0.0f, continueButtonAppearTime - turnOverUnselectedCardsTime),
          [](LimitedTimeOfferScreen& self) { SetActive(self, "Panel/ContinueButton", true); });
}

void LimitedTimeOfferScreen::OnContinueClicked() { Gather(true); }

// Moves the offered cards to their targets and hides the others. It is animated after a Continue
// click and immediate when the screen opens with Continue already clicked; both ways end in the
// same layout.
void LimitedTimeOfferScreen::Gather(bool animated) {
    Helper::SetContinueClicked();
    SetActive(*this, "Panel/ContinueButton", false);
    for (const auto& tracked : dummyCards)
        if (LimitedTimeOfferCard* dummy = tracked.Get())
            if (engine::GameObject* back = dummy->visuals()) back->SetActive(false);
    if (animated) AudioManager::PlayAudio(AudioType::x2Fly);
    const std::vector<int> offered = Helper::GetOfferedBundleIndices();
    // Shared by all the arrival callbacks so that the glow sound plays once, for the first card to
    // land. It starts false without animation, which keeps that path silent.
    auto firstArrival = std::make_shared<bool>(animated);
    for (size_t i = 0; i < rewardCards.size(); ++i) {
        LimitedTimeOfferCard* card = rewardCards[i].Get();
        if (!card) continue;
        // A card's slot is its bundle's place among the offered ones. With offered {2, 5, 6}, card
        // 5 has slot 1 and goes to the second target, while card 3 isn't found and is hidden. Only
        // an offered bundle without a target is logged, since hiding a decoy is normal.
        const auto at = std::find(offered.begin(), offered.end(), static_cast<int>(i));
        const size_t slot = static_cast<size_t>(at - offered.begin());
        engine::Transform* target =
            at != offered.end() && slot < std::size(kTargets) ? GetTransform()->Find(kTargets[slot]) : nullptr;
        if (!target) {
            if (at != offered.end())
                engine::Log::Error(fmt::format("{0}: no place for offered bundle {1}", kContext, i));
            card->GetGameObject()->SetActive(false);
            continue;
        }
        card->GetGameObject()->SetActive(true);
        card->TurnOver(false, true);
        const engine::Vector3 to = target->GetLocalPosition();
        const engine::Vector3 toScale{cardTargetScale, cardTargetScale, cardTargetScale};
        engine::Transform* moved = card->GetTransform();
        auto arrive = [tracked = engine::Tracked<LimitedTimeOfferCard>(card), firstArrival] {
            LimitedTimeOfferCard* c = tracked.Get();
            if (!c) return;
            c->InitSelected();
            if (*firstArrival) {
                *firstArrival = false;
                AudioManager::PlayAudio(AudioType::LimitedTimeOfferCardGlow);
            }
        };
        if (!animated) {
            moved->SetLocalPosition(to);
            moved->SetLocalScale(toScale);
            arrive();
            continue;
        }
        // The start values are shared between two callbacks: one fills them from the card's
        // transform, the other interpolates from them. The ease is linear so that the two curves
        // alone shape the movement and the scaling.
        auto from = std::make_shared<engine::Vector3>();
        auto fromScale = std::make_shared<engine::Vector3>();
        engine::Tweens::Custom(
            cardMoveAnimationDuration,
            [moved, from, fromScale, to, toScale, move = cardMoveCurve, scale = cardScaleCurve](float t) {
                moved->SetLocalPosition(engine::Vector3::Lerp(*from, to, move.Evaluate(t)));
                moved->SetLocalScale(engine::Vector3::Lerp(*fromScale, toScale, scale.Evaluate(t)));
            },
            [moved, from, fromScale] {
                *from = moved->GetLocalPosition();
                *fromScale = moved->GetLocalScale();
            })
            .SetEase(engine::Ease::Linear)
            .SetTarget(moved)
            .OnComplete(arrive);
    }
    // The button waits until the cards have finished moving; After drops it if the screen closes
    // meanwhile.
    if (animated)
        After(cardMoveAnimationDuration, [](LimitedTimeOfferScreen& self) { self.InitPurchaseAllButton(); });
    else
        InitPurchaseAllButton();
}

void LimitedTimeOfferScreen::InitPurchaseAllButton() {
    const size_t offered = Helper::GetOfferedBundleIndices().size();
    const size_t bought = Helper::GetBoughtBundleIndices().size();
    // The joint purchase needs at least two unbought bundles. With three offered and one bought, 3
    // < 3 is false and the button shows; with two bought, 3 < 4 hides it. Adding to bought avoids
    // an unsigned subtraction that could wrap.
    if (offered < bought + 2) {
        SetActive(*this, "Panel/PurchaseAllButton", false);
        SetActive(*this, "Panel/DiscountBadge", false);
        return;
    }
    SetActive(*this, "Panel/PurchaseAllButton", true);
    if (auto* animator = ChildComponent<engine::Animator>(*this, "Panel/PurchaseAllButton"))
        animator->Play(ButtonScaleState);
    if (auto* price = ChildComponent<ShopItemButton>(*this, "Panel/PurchaseAllButton"))
        price->Prepare(*_offerIapItemType, PurchaseAllPrefix, "");
    const int discount = Helper::GetDiscount(*_offerIapItemType);
    const int value = static_cast<int>(*_offerIapItemType);
    // The badge is limited to the items from limited_time_offer_4 to limited_time_offer_7,
    // compared by number, so these enumerators must stay together and in order.
    const bool badge = value >= static_cast<int>(IAPItemType::limited_time_offer_4) &&
                       value <= static_cast<int>(IAPItemType::limited_time_offer_7);
    SetActive(*this, "Panel/DiscountBadge", badge);
    if (badge)
        if (auto* text = ChildComponent<engine::Text>(*this, "Panel/DiscountBadge/Text"))
            text->SetText(fmt::format("-{0}%", discount));
}

void LimitedTimeOfferScreen::OnPurchaseAllClicked() {
    if (!_offerIapItemType) return;
    IAPHelper::StartPurchase(*_offerIapItemType, Helper::PurchaseSource,
                             engine::WeakCall(this,
                                              [](LimitedTimeOfferScreen& self, IAPResultType result) {
                                                  // Every result other than success leads to the
                                                  // failure screen and leaves the record and the cards
                                                  // untouched.
                                                  if (result != IAPResultType::Success) {
                                                      ScreenManager::ShowScreen(ScreenType::PurchaseFail);
                                                      return;
                                                  }
                                                  // A copy, because the success flow can open this
                                                  // screen again, and SetRemaining would then replace
                                                  // the member while the list is still in use.
                                                  const std::vector<int> bundles = self._remainingBundleIndices;
                                                  for (int index : bundles)
                                                      if (LimitedTimeOfferCard* card = self.RewardCard(index))
                                                          card->OnPurchaseSuccess();
                                                  Helper::OnPurchaseSuccess(bundles);
                                              }),
                             {});
}

// Hears of every store purchase, so other items are filtered out. It hides the screen without
// running _onComplete, which stays held because the offer screen opens again after the rewards.
void LimitedTimeOfferScreen::OnPurchase(const IAPTrack& track) {
    if (Helper::IsLimitedTimeOfferItem(track.BoughtItem.EnumValue) && isScreenActive) HideScreen();
}

void LimitedTimeOfferScreen::OnCloseClicked() {
    // Set before hiding, so that the automatic close scheduled in Prepare sees that the player has
    // already closed the screen.
    if (Helper::AreAllBundlesPurchased()) Helper::IsScreenClosedAfterEventComplete() = true;
    HideScreen();
    Helper::OnPopupClose();
    RunOnComplete();
}

// The member is emptied before the call, so the callback runs at most once and may itself open
// this screen with a new one without having it erased afterwards.
void LimitedTimeOfferScreen::RunOnComplete() {
    auto complete = std::move(_onComplete);
    _onComplete = nullptr;
    if (complete) complete();
}

// This path doesn't go through HideScreen, so the music is stopped here and whoever waits for the
// screen is still told that it ended.
void LimitedTimeOfferScreen::OnDroppedBySceneChange() {
    AudioManager::StopAudio(AudioType::LimitedTimeOfferMusic);
    RunOnComplete();
}

void LimitedTimeOfferScreen::OnDestroy() {
    for (const char* path : {"Panel/CloseButton", "Panel/PurchaseAllButton", "Panel/ContinueButton"})
        if (auto* button = ChildComponent<NuboButton>(*this, path)) button->ClearListeners();
    for (const auto& tracked : dummyCards)
        if (LimitedTimeOfferCard* card = tracked.Get())
            if (NuboButton* tap = card->button()) tap->ClearListeners();
    _itemBought.Reset();
    // Ends the delayed steps from After, which were given this screen as their target.
    engine::Tweens::Kill(this);
}

}  // namespace quorlin
