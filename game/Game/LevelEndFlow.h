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
    // "out-of-time" is a Time failure, "person-timer-over" a Pedestrian one,
    // every other kind a Move failure.
    static LevelFailReason FailReasonOf(const std::string& endType);
    // The end-game offer with the failure's reason, for every failure kind:
    // without the offer the default fail screen (retry or skip), and without
    // either a logged error (the in-level menu still leads out). The board is
    // never left frozen without a way on.
    static void OpenEndGameOffer(const std::string& endType);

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
