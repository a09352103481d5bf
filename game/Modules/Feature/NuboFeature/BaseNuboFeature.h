#pragma once
#include <vector>

#include "engine/Event.h"
#include "game/Game/GameType.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Feature/NuboFeature/NuboFeature.h"
#include "game/Modules/Feature/NuboFeature/NuboFeatureStateManager.h"
#include "game/Modules/Utility/GameEventHub/GameEventRegistration.h"

namespace quorlin {

class NuboFeatureHub;

// One long-lived feature of the framework: an enable flag, an open level and
// a UTC window from configuration decide its state, the menu shows its saga
// button and runs its flow step. The hub creates each feature once, then
// calls Construct, which resolves the keys and follows the level events for
// the rest of the run.
class BaseNuboFeature {
public:
    virtual ~BaseNuboFeature() = default;
    BaseNuboFeature(const BaseNuboFeature&) = delete;
    BaseNuboFeature& operator=(const BaseNuboFeature&) = delete;

    virtual NuboFeature GetFeatureType() const = 0;
    virtual bool IsUserInFeature() = 0;
    // Never called by the framework.
    virtual void StartFeature() = 0;
    // Called by the state rule while now lies outside the time window.
    virtual void EndFeature() = 0;
    virtual bool ShouldShowNotification() = 0;
    // Level index == open level.
    virtual bool ShouldShowTutorialHand();
    // Current state == Enabled.
    virtual bool IsFeatureEnabled();
    // Level index == open level.
    virtual bool ShouldShowIntroScreenInFlow();

    // The state rule: level and flag open it (Enabled; EndFeature when now
    // lies outside the window), else ForceEnded with ResetData while the
    // player is in the feature, else Disabled.
    NuboFeatureState ProcessFeatureState();
    NuboFeatureState GetState() const { return _stateManager.State; }
    int GetOpenLevel() const;
    // Nothing in the program calls it.
    void ForceEndFeature() { ResetData(); }

protected:
    BaseNuboFeature() = default;

    virtual void ResetData() = 0;
    virtual void ProcessLevelWin(ParameterDictionary& parameters) = 0;
    virtual void ProcessLevelLose(ParameterDictionary& parameters) = 0;
    virtual void ProcessEgoUse() = 0;
    virtual void OnLevelSuccessGather(ParameterDictionary&) {}
    virtual void OnLevelSuccessDistribute(ParameterDictionary& parameters) { ProcessLevelWin(parameters); }
    virtual void OnLevelFailGather(ParameterDictionary&) {}
    virtual void OnLevelFailDistribute(ParameterDictionary&) {}
    virtual void OnLevelQuitGather(ParameterDictionary&) {}
    virtual void OnLevelQuitDistribute(ParameterDictionary& parameters) { ProcessLevelLose(parameters); }
    virtual void OnEndGameOfferUsedGather(ParameterDictionary&) {}
    virtual void OnEndGameOfferUsedDistribute(ParameterDictionary&) { ProcessEgoUse(); }
    virtual void OnEndGameOfferRejectedGather(ParameterDictionary&) {}
    virtual void OnEndGameOfferRejectedDistribute(ParameterDictionary& parameters) { ProcessLevelLose(parameters); }
    virtual void OnGameOpenAfterInGameKill(GameType) {}

    // Resolves the keys and follows the level events; the hub calls it once
    // right after creating the feature.
    void Construct();

private:
    friend class NuboFeatureHub;

    NuboFeatureStateManager _stateManager;
    std::vector<GameEventRegistration> _registrations;
    engine::Event<GameType>::Handle _kill;
};

}  // namespace quorlin
