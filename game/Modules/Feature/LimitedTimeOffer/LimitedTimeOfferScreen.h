#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Object.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

class LimitedTimeOfferCard;

class LimitedTimeOfferScreenParameters : public BaseScreenParameters {
public:
    // When the player closes the screen.
    std::function<void()> OnComplete;
    void OnScreenDropped() override {
        auto complete = std::move(OnComplete);
        OnComplete = nullptr;
        if (complete) complete();
    }
};

// The limited-time offer's screen: the player turns the face-down cards (each
// tap reveals the next offered bundle there), the decoys turn on the cards
// left, Continue gathers the offered bundles in the middle with their own
// purchase buttons, and buy-all buys the bundles left at a discount. Every
// showing rebuilds its phase from the stored record.
//
// Template: "Panel/Cards" holds the face-down cards "Dummy{i}", one face-up
// card "Reward{i}" per bundle index, and the places "EpicTarget",
// "LegendaryTarget", "RareTarget"; "Panel/CloseButton",
// "Panel/PurchaseAllButton" (a ShopItemButton with an Animator),
// "Panel/ContinueButton", "Panel/DiscountBadge" with its "Text", and
// "Panel/ChooseText". The durations (seconds) and the gathered scale are
// fields of the screen component.
class LimitedTimeOfferScreen : public BaseScreen {
public:
    static constexpr const char* PurchaseAllPrefix = "Buy all for ";
    static constexpr const char* ButtonScaleState = "LunarButtonScale";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    using BaseScreen::HideScreen;
    void HideScreen(const std::string& source) override;
    void OnCardClicked(LimitedTimeOfferCard* card);
    void OnContinueClicked();
    void OnPurchaseAllClicked();
    void OnPurchase(const IAPTrack& track);
    void OnCloseClicked();
    void OnDroppedBySceneChange() override;

    const std::vector<engine::Tracked<LimitedTimeOfferCard>>& DummyCards() const { return dummyCards; }
    const std::vector<engine::Tracked<LimitedTimeOfferCard>>& RewardCards() const { return rewardCards; }
    bool IsSelectionComplete() const { return _isSelectionComplete; }
    bool IsInputAllowed() const { return _isInputAllowed; }
    const std::vector<int>& RemainingBundleIndices() const { return _remainingBundleIndices; }
    std::optional<IAPItemType> OfferIapItemType() const { return _offerIapItemType; }
    // The decoys' positions among the face-down cards, given the taps: the
    // untapped positions in order, filled by the decoys shuffled with the
    // seed the taps make. Pure, so tests and the screen agree.
    static std::vector<std::pair<int, int>> PlaceDecoys(const std::vector<int>& decoyBundles,
                                                        const std::vector<int>& openedPositions, int cardCount);
    static int DecoySeed(const std::vector<int>& openedPositions);

    void Deserialize(const nlohmann::json& data) override;

protected:
    void OnDestroy() override;

private:
    void After(float seconds, std::function<void(LimitedTimeOfferScreen&)> action);
    void TurnOverNextCard(LimitedTimeOfferCard* card);
    void TurnOverSelectedCards();
    void OnSelectionFinish();
    void TurnOverUnselectedCards();
    void OnScreenOpenAfterSelectionFinished();
    void Gather(bool animated);
    void InitPurchaseAllButton();
    void ShowCardAt(LimitedTimeOfferCard* reward, int position, bool selected);
    void SetRemaining();
    void RunOnComplete();
    LimitedTimeOfferCard* RewardCard(int bundleIndex) const;

    std::vector<engine::Tracked<LimitedTimeOfferCard>> dummyCards;
    std::vector<engine::Tracked<LimitedTimeOfferCard>> rewardCards;

    float inputUnlockDelay = 0.5f;
    float dealAudioStartDelay = 0.1f;
    float dealAudioInterval = 0.15f;
    float cardGlowAudioDelay = 0.3f;
    float turnOverUnselectedCardsTime = 0.8f;
    float continueButtonAppearTime = 1.5f;
    float cardMoveAnimationDuration = 0.5f;
    float eventCompleteScreenHideDelay = 1.5f;
    float cardTargetScale = 1.1f;
    engine::AnimationCurve cardMoveCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve cardScaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    std::vector<int> _remainingBundleIndices;
    std::optional<IAPItemType> _offerIapItemType;
    std::function<void()> _onComplete;
    bool _isSelectionComplete = false;
    bool _isInputAllowed = false;
    int _showing = 0;  // delayed steps of an earlier showing do nothing
    IAPHelper::ItemBoughtHandle _itemBought;
};

}  // namespace quorlin
