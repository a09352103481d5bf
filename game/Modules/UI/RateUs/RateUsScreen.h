#pragma once
#include <vector>

#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// "Are you enjoying the game?" with five stars. Four or five stars send the
// player to the store's in-app review, fewer a thank-you. Its parts by path:
//   Popup/CancelButton, Popup/Stars (Star1 .. Star5, each a NuboButton with a
//   CanvasGroup), Popup/RateUsText, Popup/AreYouEnjoyingText,
//   Popup/ThankYouText.
class RateUsScreen : public OnCompleteScreen {
public:
    static constexpr int StarCount = 5;
    // The pause between the stars lighting up and what comes next.
    static constexpr float kStarsShownSeconds = 1;

    bool shouldHideAutomatically = true;
    float delayBeforeHide = 1.5f;

    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void ClickStar(int starIndex);
    void SetStarsStatus(int starIndex);
    void CheckForStoreReview();
    void CancelButtonClick();
    void CloseScreen();
    // "store_review" with the stars given, 1 to 5.
    static void SendStoreReview(int starIndex);

    bool IsOkForStoreReview() const { return isOkForStoreReview; }

    // {"shouldHideAutomatically": true, "delayBeforeHide": 1.5}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    void PrepareOnce() override;
    void SetShown(const char* path, bool shown);

    bool isOkForStoreReview = false;
};

}  // namespace quorlin
