#pragma once
#include <cstdint>

#include "engine/Event.h"
#include "game/Game/GameType.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/UI/IntroScreens.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

enum class HyperChargeEventType { Timeless = 0, Timed = 1 };

// What kind of hypercharge this game runs; nothing asks it yet.
struct HyperChargeFeatureData {
    HyperChargeEventType EventType = HyperChargeEventType::Timeless;
};

// Hypercharge charges with won levels from its open level on: 12 wins in
// total (losses in between take none away) make it active, and it stays
// active until a level is lost (the end-game offer declined, a retry, a
// quit) or the run is killed inside a level; then the charge starts again
// from 0. While active it lights the Play button, asks for its in-level
// screen at level start and arms the fail and quit warnings; it changes
// nothing else in a level.
//
// The enabled flag and the open level are copied from the configuration at
// every scene unload, so nothing is open during the first scene.
class HyperChargeHelper {
public:
    struct PersistedTypes {
        // Wins since the last reset; it keeps rising past 12 while active.
        static inline const PersistedItem<int> HyperChargeWinCount{"HyperChargeWinCount", 0};
        // The timed variant's start; nothing stores one, so it stays 0.
        static inline const PersistedItem<int> HyperChargeStartTime{"HyperChargeStartTime", 0};
        // How many times the count reached exactly 12.
        static inline const PersistedItem<int> HyperChargeTotalActivationCount{"HyperChargeTotalActivationCount", 0};
    };

    static constexpr int MAX_WIN_COUNT = 12;
    // Seconds of the timed variant, which this game does not run.
    static constexpr int EVENT_TIME = 7200;
    static constexpr const char* WarningType = "HyperCharge";
    static constexpr const char* WarningName = "Hypercharge";
    static constexpr int FailWarningPriority = 300000;
    static constexpr int QuitWarningPriority = 1;
    // The level-start entry that lists the in-level screens a level is asked to open.
    static constexpr const char* IntroScreensKey = IntroScreens::Key;

    // Start-up hook before the first scene.
    static void Initialize();

    static bool IsEnable();
    static int OpenLevel();
    static int CumulativeWinCount();
    // The count capped at 12.
    static int WinCount();
    static int HyperChargeWinCount();
    static void HyperChargeWinCount(int value);
    static bool IsOpen();
    static bool IsHyperChargeActive();
    // Whether the menu flow shows the information screen now. Asking clears
    // the one-shot permission whenever the feature is open.
    static bool ShouldShowScreenFlow();
    static bool ShouldPlayProgressAnimation();
    static bool ShouldShowActivationScreenFlow();
    static bool IsWarningExist();
    static void ResetWinCount();
    static int64_t GetRemainingTime();

    // The menu flow's step and the charge button talk through these.
    static engine::Sink<> OnProgressAnimationStart();
    static engine::Sink<> OnProgressAnimationComplete();
    static engine::Sink<> OnActivationScreenClosed();
    static engine::Sink<int> OnEventTimeUpdated();
    static void RaiseProgressAnimationStart();
    static void RaiseProgressAnimationComplete();
    static void RaiseActivationScreenClosed();

    // Hub and scene callbacks, public for their tests.
    static void OnLevelStartGather(ParameterDictionary& parameters);
    static void OnLevelSuccess(ParameterDictionary& parameters);
    static void OnLevelLost(ParameterDictionary& parameters);
    static void OnGameOpenAfterInGameKill(GameType gameType);
    static void OnSceneUnload(SceneType scene);
    // Whether the feature is on and its open level, from the configuration.
    static void ReadSettings();
    // The timed variant's once-a-second step; nothing registers it with the
    // one-second tick, so hypercharge has no time limit.
    static void OnSecondPass();
};

}  // namespace quorlin
