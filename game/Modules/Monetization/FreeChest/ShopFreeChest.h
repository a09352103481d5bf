#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace quorlin {

// The free chest's card at the top of the shop: "FreeClaimButton" gives the
// first chest, "ClaimButton" every later one for a rewarded advertisement;
// while the six hours run, "Countdown/TimeLeftText" counts them down in place
// of the claim button, and "Notification" marks a chest that is ready.
class ShopFreeChest : public engine::Component {
public:
    void CheckClaim();
    // The shop's say: the card shows when the shop wants it and the feature is open.
    void SetActivity(bool active);
    void Claim();
    void FreeClaim();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Countdown(int seconds);
    void SetClaimInteractable(bool interactable);
    void ShowPart(const char* path, bool visible);

    engine::RoutineHandle countdownCoroutine;
};

}  // namespace quorlin
