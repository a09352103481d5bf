#pragma once
#include "engine/Event.h"
#include "game/Game/GameType.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// Hyper Strike: wins counted in total from its open level on (losses before
// the target take none away) make it active once they reach the target, and
// a lost level (the end-game offer rejected, a retry, a quit) or a run killed
// inside a level ends it, starting the count again from 0. While active it
// lights the Play button, arms the fail and quit warnings and switches on the
// in-level gun. Being active tests neither the switch nor the open level: a
// switched-off Hyper Strike still warns while a loss would still reset it.
class HyperstrikeHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> HyperstrikeCurrentStreak{"HyperstrikeCurrentStreak", 0};
        // Tuning of the in-level gun.
        static inline const PersistedItem<int> HyperstrikeComboRequired{"HyperstrikeComboRequired", 6};
        static inline const PersistedItem<float> HyperstrikeComboDrainTime{"HyperstrikeComboDrainTime", 10.0f};
        static inline const PersistedItem<float> HyperstrikeLuckyStrikeRatio{"HyperstrikeLuckyStrikeRatio", 0.1f};
        static inline const PersistedItem<int> HyperstrikeLuckyStrikeShootCount{"HyperstrikeLuckyStrikeShootCount", 3};
        static inline const PersistedItem<bool> IsLuckyStrikeTriggeredAtStart{"IsLuckyStrikeTriggeredAtStart", false};
    };

    static constexpr const char* WarningType = "Hyperstrike";
    static constexpr const char* WarningName = "Hyper Strike";
    static constexpr int FailWarningPriority = 50;
    static constexpr int QuitWarningPriority = 50;

    // Start-up hook before the first scene.
    static void Initialize();

    static bool IsEnabled();
    static int OpenLevel();
    // At least 1: a configured target below 1 would make Hyper Strike active
    // from the start (and divide the bars by 0); it reads as 1, logged.
    static int TargetStreak();
    static int CurrentStreak();
    static bool IsOpen();
    static bool IsHyperstrikeActive();
    // The information screen at the first menu visit of a run while open
    // with no wins, and again after each lost activation; asking uses up the
    // permission while open.
    static bool ShouldShowScreenFlow();
    static bool ShouldPlayProgressAnimation();
    static bool ShouldShowActivationScreenFlow();
    static bool ShouldShowFailWarning();
    static void ResetProgress();

    static int ComboRequired();
    static float ComboDrainTime();
    static float LuckyStrikeRatio();
    static bool IsLuckyStrikeTriggeredAtStart();
    static int LuckyStrikeShootCount();
    // The stored values. Nothing in the game sets them (the tuning keeps
    // its defaults unless a stored value exists); tests do.
    static void SetHyperstrikeCurrentStreakSR(int value);
    static void SetHyperstrikeComboRequiredSR(int value);
    static void SetHyperstrikeComboDrainTimeSR(float value);
    static void SetHyperstrikeLuckyStrikeRatioSR(float value);
    static void SetHyperstrikeLuckyStrikeShootCountSR(int value);
    static void SetIsLuckyStrikeTriggeredAtStartSR(bool value);

    // The menu's button animates on Start and answers with Complete; the
    // flow step raises Closed when the activation screen has closed.
    static engine::Sink<> OnProgressAnimationStart();
    static engine::Sink<> OnProgressAnimationComplete();
    static engine::Sink<> OnActivationScreenClosed();
    static void RaiseProgressAnimationStart();
    static void RaiseProgressAnimationComplete();
    static void RaiseActivationScreenClosed();

    // Hub and lifecycle callbacks.
    static void OnLevelStartGather(ParameterDictionary& parameters);
    static void OnLevelSuccess(ParameterDictionary& parameters);
    static void OnLevelLost(ParameterDictionary& parameters);
    static void OnGameOpenAfterInGameKill(GameType gameType);
};

}  // namespace quorlin
