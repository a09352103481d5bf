#pragma once
#include <memory>
#include <string>

#include "engine/Object.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BaseScreenParameters.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"

namespace quorlin {

// How a feature opens the lives screen: which refills it offers and where it
// was opened from ("life_fail_retry" in a level after a failure,
// "life_play_button" when Play was refused, "life_hud" from the life
// button). The source is also the rewarded placement and the analytics
// source of what is bought there.
class LifeScreenParameters : public BaseScreenParameters {
public:
    bool canBuyWithRewarded = false;
    bool canBuyWithCoin = false;
    std::string source;
};

// The lives: the hearts, the countdown to the next life (or the unlimited
// time left) and the refills: every missing life for LifeCoinCost coins
// each, one life for a rewarded advertisement, 24 hours of unlimited lives
// from the store. After a refill opened from Play or from a lost level the
// level starts at once.
class LifeScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void UpdateScreen();
    void OnBuyLifeWithCoinClicked();
    void OnBuyLifeWithRewardedAdClicked();
    void OnUnlimitedLifePurchased();
    void OnCloseClicked();
    // Starts the level when the screen was opened on the way into one; false otherwise.
    bool TryEnterGameplay();

    const std::string& Source() const { return _source; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PrepareAgain();
    void Show(const char* path, bool shown);
    void SetText(const char* path, const std::string& text);

    std::string _source;
    bool _canBuyLifeWithCoin = false;
    bool _canBuyLifeWithRewarded = false;
    bool _adPending = false;
    TimerHelper::Subscription _tick;
};

}  // namespace quorlin
