#pragma once
#include <string>

#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Monetization/EndGameOffer/LevelFailedScreenParameters.h"

namespace quorlin {

// What follows the end of a level in the game scene: the end-game offer
// after a failure, and the scene that the level-complete screen, a retry, the
// way home and a quit lead to. Every scene load uses the transition.
class LevelEndFlow {
public:
    // After a failure: the end-game offer, with the reason of the end type
    // ("out-of-moves" and "person-out-of-moves" Move, "out-of-time" Time,
    // "person-timer-over" Pedestrian). The board is never left frozen
    // without a way on.
    static void OpenScreenAfterFailure(const std::string& endType);
    // The end-game offer; the fail screen only when the offer cannot open.
    static void OpenEndGameOffer(LevelFailReason reason);
    // The reason an end type gives the offer.
    static LevelFailReason FailReasonOf(const std::string& endType);
    // The default fail screen: retry, and skip from the attempt after
    // NoEgoSkipStartAttempt. Without its template a logged error (the
    // in-level menu still leads out).
    static void OpenFailScreen();

    // After the level-complete screen: the "success" interstitial, then the
    // menu from the saga start level on, else the next level's game scene.
    static void OnLevelSuccessFlowComplete();
    // The "fail_retry" interstitial, then the game scene again.
    static void OnLevelRetry();
    static void OnReturnHome();
    // The "home" interstitial, then the menu; nothing while the win-streak
    // event has taken the quit over ("win_streak_event_failed").
    static void OnQuit(const ParameterDictionary& parameters);
    // The game scene again at once ("restart").
    static void Restart();
};

}  // namespace quorlin
