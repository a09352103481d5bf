#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Event.h"
#include "game/Game/LevelType.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Feature/NuboFeature/BaseNuboFeature.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

class MultiplierCollectible;
class NuboFeatureHub;

enum class X2MultiplierSourceType : int { Rewarded = 0, StarCollection = 1, Free = 2 };

struct MultiplierGameEventKeys {
    static constexpr const char* MultiplierAmount = "multiplier_amount";
    static constexpr const char* X2MultiplierStart = "x2_multiplier_start";
};

// The reward multiplier of a level: the win-streak factor x the x2 factor
// (2 while landed x2 time is held) x the level-type factor, 1 below the first
// level where any of them can apply. It scales trophies, stars and seasonal
// collections, never the level's coins. The static side also drives the
// menu's gauge and its flying factor tokens; the one object held by
// NuboFeatureHub is the x2 multiplier's feature in the framework (its button
// shows while X2Multiplier_IsEnabled and the open level allow).
class MultiplierManager : public BaseNuboFeature {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> X2MultiplierActivationCount{"X2MultiplierActivationCount", 0};
        static inline const PersistedItem<int> X2MultiplierActivationCountWithRewarded{
            "X2MultiplierActivationCountWithRewarded", 0};
        static inline const PersistedItem<int> X2MultiplierActivationCountForLeague{
            "X2MultiplierActivationCountForLeague", 0};
        static inline const PersistedItem<int> X2MultiplierActivationCountForStarCollection{
            "X2MultiplierActivationCountForStarCollection", 0};
        static inline const PersistedItem<bool> MultiplierRewardWatched{"MultiplierRewardWatched", false};
        static inline const PersistedItem<int> FreeMultiplierDay{"FreeMultiplierDay", -1};
    };

    static constexpr float X2_MULTIPLIER_AMOUNT = 2;
    // What the x2 pop-up's rewarded claim grants, in seconds.
    static constexpr int X2_MULTIPLIER_EVENT_TIME = 600;
    // What the free claim of the day grants, in seconds.
    static constexpr int X2_MULTIPLIER_FREE_TIME = 300;

    // Start-up hook before the first scene: "multiplier_amount" at level
    // start, stray x2 time cleared at scene unloads.
    static void Init();

    static float GetTotalMultiplier();
    // Without the first-level gate and the level-type factor.
    static float GetTotalMultiplierForChallenge();
    static int GetFirstMultipliedLevel();
    // The first level 1..999 whose type is not Normal; int max while the
    // level-type factor is off or not open yet, or when there is none.
    static int GetFirstNonNormalLevelIndex();
    // The table factor of the current level's type, no enabled or open test.
    static float GetLevelMultiplier();
    static float GetLevelMultiplier(int levelIndex);
    // The table factor of a type while the level-type factor is on and open, else 1.
    static float GetLevelTypeMultiplier(LevelType levelType);
    static bool LevelMultiplierEnabled();
    static int LevelMultiplierOpenLevel();
    static int X2MultiplierOpenLevel();
    static bool X2MultiplierEnabled();
    static bool IsOpen();
    // Landed x2 seconds are left (the inventory's view without what is still
    // on its way to its target).
    static bool IsX2Active();
    // The level-complete screen asks with true: the index has advanced there.
    static bool IsMultiplierGageOpen(bool isSuccessScreen);

    // Grants x2 time held back until ReduceX2Delay releases it, counts it and
    // reports "x2_multiplier_start".
    static void AddX2Multiplier(X2MultiplierSourceType source, int seconds, const std::string& analyticsSource);
    // The x2 time of the oldest grant still held lands: what that grant held
    // is released (no more), then onX2MultiplierActivated(true, ...) is raised.
    static void ReduceX2Delay(bool isGoingToPlayButton);
    static void IncreaseX2MultiplierActivationCount(X2MultiplierSourceType source);
    static void ResetX2MultiplierCountForLeague();
    static void ResetX2MultiplierCountForStarCollection();
    static void OnLevelStartGather(ParameterDictionary& parameters);
    static void OnSceneUnload(SceneType scene);
    // (isAfterAnim, isGoingToPlayButton): x2 time was granted (false, false)
    // and when it lands (true, ...).
    static engine::Sink<bool, bool> onX2MultiplierActivated();

    // The free x2 of the local day.
    static bool CanGiveFreeMultiplier();
    static void OnFreeMultiplierGive();
    static std::string GetX2MultiplierTimerString();
    static bool IsX2MultiplierButtonOpen();
    // After a win that reached the x2 open level.
    static bool ShouldShowIntro();

    // The gauge: it shows the total divided by its divider; each factor that
    // lands divides the divider (onDivide), each that leaves for the gauge
    // multiplies it (onDividerMultiplyRequested).
    [[nodiscard]] static engine::Event<float>::Handle RegisterFromMultiplierAnimationFinish(
        std::function<void(float)> callback);
    static void UnregisterFromMultiplierAnimationFinish(engine::Event<float>::Handle& handle);
    [[nodiscard]] static engine::Event<float>::Handle RegisterToDividerMultiplyRequested(
        std::function<void(float)> callback);
    static void UnregisterFromDividerMultiplyRequested(engine::Event<float>::Handle& handle);
    // A factor applied at once, without a flight.
    static void UpdateDividerOnStart(float factor);
    static void TriggerDividerRequested(float factor);
    static engine::Sink<float> onDivide();
    // The tokens waiting to fly after a win, in registration order.
    static void RegisterCollectible(MultiplierCollectible* collectible);
    static int GetCollectibleCount();
    // False when no token waits; else keeps onComplete, launches them all
    // and answers true: onComplete runs when the last one has arrived.
    static bool CollectibleExists(std::function<void()> onComplete);
    // A token arrived (or was destroyed before it could).
    static void OnCollectibleArriveOnTarget(MultiplierCollectible* collectible);

    static const std::map<LevelType, float>& LevelMultiplierMap();

    // The framework feature.
    NuboFeature GetFeatureType() const override { return NuboFeature::X2Multiplier; }
    bool IsUserInFeature() override { return IsX2Active(); }
    void StartFeature() override {}
    void EndFeature() override {}
    bool ShouldShowNotification() override { return false; }
    bool ShouldShowTutorialHand() override { return false; }

protected:
    void ResetData() override {}
    void ProcessLevelWin(ParameterDictionary&) override {}
    void ProcessLevelLose(ParameterDictionary&) override {}
    void ProcessEgoUse() override {}

private:
    friend class NuboFeatureHub;
    MultiplierManager() = default;
};

}  // namespace quorlin
