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
    // After a failure: a move failure ("out-of-moves", "person-out-of-moves")
    // opens the end-game offer, which can give moves back; a time failure
    // ("out-of-time", "person-timer-over") opens the fail screen at once, as
    // nothing restores a spent countdown. The board is never left frozen
    // without a way on.
    static void OpenScreenAfterFailure(const std::string& endType);
    // The end-game offer (a Move failure); without it the fail screen.
    static void OpenEndGameOffer();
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
