#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Modules/Monetization/EndGameOffer/EGOAcceptType.h"
#include "game/Modules/Monetization/EndGameOffer/LevelFailedScreenParameters.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/ScreenType.h"

namespace engine {
class GameObject;
}

namespace quorlin {

// The offer after a lost level: play on with more moves (or seconds) for
// coins, or, from attempt EgoRewardedStartAttempt on, for a rewarded
// advertisement. No thanks shows, one press each, what giving up would cost
// (the fail warnings), then gives the level up and turns the screen into the
// retry panel: retry, home or skip.
//
// Template: the panels "EndGameOffer" and "RetryScreen" with the buttons and
// texts named in the .cpp, and the authored fields
//   {"type": "EndGameOfferScreen", "forceShowNormal": false,
//    "failReasonTexts": [{"failReason": 0, "headerText": "...", "coinButtonText": "MOVES",
//                         "rewardedButtonText": "MOVES", "hasMoveReward": true}, ...],
//    "failContainers": [{"failReason": 0, "path": "EndGameOffer/FailContainers/Move"}, ...],
//    "visuals": [{"key": "Normal", "objects": ["EndGameOffer/Visuals/Normal"]}, ...]}
class EndGameOfferScreen : public BaseScreen {
public:
    struct FailReasonTexts {
        LevelFailReason failReason = LevelFailReason::Move;
        std::string headerText, coinButtonText, rewardedButtonText;
        bool hasMoveReward = true;
    };
    struct FailContainerReference {
        LevelFailReason failReason = LevelFailReason::Move;
        std::string path;
    };
    struct EgoVisuals {
        std::string key;
        std::vector<std::string> objects;
    };

    // Overwritten by every opening.
    static int EGO_COIN_PRICE;
    static int EGO_REWARDED_REWARD_AMOUNT;
    static int EGO_COIN_REWARD_AMOUNT;

    void Deserialize(const nlohmann::json& data) override;
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    virtual std::vector<std::string> GetEgoUseAnalyticsParameters() const;

    void OnCoinEndGameOfferButtonClicked(CoinEgoSource source);
    void OnRewardedEndGameOfferButtonClicked();
    void OnNoThanksClicked();
    void OnRetryClicked();
    void OnHomeClicked();
    void OnSkipClicked();
    void OnFreeSkipClicked();

    // State, for tests.
    bool isRewarded() const { return _isRewarded; }
    bool canSkip() const { return _canSkip; }
    int currentFailWarningIndex() const { return _currentFailWarningIndex; }
    engine::GameObject* currentFailWarning() const { return _currentFailWarning.Get(); }
    engine::GameObject* currentBanner() const { return _currentBanner.Get(); }
    LevelFailReason failReason() const { return _failReason; }

    std::vector<FailReasonTexts> failReasonTexts;
    std::vector<FailContainerReference> failContainers;
    std::vector<EgoVisuals> visuals;
    bool ForceShowNormal = false;

protected:
    void OnDisable() override;

private:
    void Show(const std::string& path, bool shown);
    void SetText(const char* path, const std::string& text);
    void SetInteractable(const char* path, bool interactable);
    void DestroyWarning();
    void DestroyBanner();
    void ShowBanner();
    void ApplyVisuals();
    void FireUsed(EGOAcceptType type, int amount, const std::string& warning);

    int _attemptCount = 0;
    LevelFailReason _failReason = LevelFailReason::Move;
    std::string _customVisuals;
    bool _isRewarded = false;
    bool _canSkip = false;
    int _currentFailWarningIndex = 0;
    engine::Tracked<engine::GameObject> _currentFailWarning;
    engine::Tracked<engine::GameObject> _currentBanner;
    bool _bought = false;
    bool _isAcceptButtonClicked = false;
    bool _skipPending = false;
    bool _homePending = false;
    bool _retryPending = false;
    uint64_t _opening = 0;
    engine::Event<ScreenType>::Handle _retryRefusedWatch;
};

}  // namespace quorlin
