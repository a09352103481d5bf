/*
 * Ties one feature to the level events and works out its state from configuration. Construct
 * resolves the keys and registers a gather and a distribute callback per event;
 * ProcessFeatureState later compares flag, level and time and stores the result. IsFeatureEnabled
 * only reads that stored result, so a new level or changed configuration has no effect on it until
 * the next evaluation.
 */
#include "game/Modules/Feature/NuboFeature/BaseNuboFeature.h"

#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {

void BaseNuboFeature::Construct() {
    _stateManager._nuboFeature = this;
    // GetFeatureType is pure virtual, so this cannot move into the base constructor, where the
    // call would not reach the derived class.
    _stateManager._configKeyData = NuboFeatureStateManager::ResolveKeys(GetFeatureType());
    // The member pointers name virtual methods, so a call through them still reaches a derived
    // override. The lambdas keep a plain this pointer, so the feature must stay alive at the same
    // address while it is registered.
    const auto hook = [this](void (BaseNuboFeature::*method)(ParameterDictionary&)) {
        return [this, method](ParameterDictionary& p) { (this->*method)(p); };
    };
    using B = BaseNuboFeature;
    const std::pair<GameEventType, std::pair<void (B::*)(ParameterDictionary&), void (B::*)(ParameterDictionary&)>>
        events[] = {
            {GameEventType::LevelSuccess, {&B::OnLevelSuccessGather, &B::OnLevelSuccessDistribute}},
            {GameEventType::LevelFail, {&B::OnLevelFailGather, &B::OnLevelFailDistribute}},
            {GameEventType::Quit, {&B::OnLevelQuitGather, &B::OnLevelQuitDistribute}},
            {GameEventType::EndGameOfferUsed, {&B::OnEndGameOfferUsedGather, &B::OnEndGameOfferUsedDistribute}},
            {GameEventType::EndGameOfferRejected,
             {&B::OnEndGameOfferRejectedGather, &B::OnEndGameOfferRejectedDistribute}},
        };
    for (const auto& [type, callbacks] : events)
        _registrations.push_back(GameEventHubHelper::Register(type, hook(callbacks.first), hook(callbacks.second)));
    _kill = InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(
        [this](GameType source) { OnGameOpenAfterInGameKill(source); });
}

bool BaseNuboFeature::ShouldShowTutorialHand() { return LevelHelper::GetLevelIndex() == GetOpenLevel(); }
bool BaseNuboFeature::IsFeatureEnabled() { return _stateManager.State == NuboFeatureState::Enabled; }
bool BaseNuboFeature::ShouldShowIntroScreenInFlow() { return LevelHelper::GetLevelIndex() == GetOpenLevel(); }

int BaseNuboFeature::GetOpenLevel() const {
    const auto& keys = _stateManager._configKeyData;
    // Without resolved keys the open level is the largest int, which keeps the level comparisons
    // above from matching an ordinary level.
    return keys ? ConfigSystem::GetInt(keys->FeatureOpenLevelKey) : std::numeric_limits<int>::max();
}

NuboFeatureState BaseNuboFeature::ProcessFeatureState() {
    const auto& keys = _stateManager._configKeyData;
    // True only when the keys exist, which is why the branch below can dereference them without
    // another test.
    const bool enabled = keys && ConfigSystem::GetBool(keys->FeatureEnabledKey);
    const int open = GetOpenLevel();
    if (enabled && LevelHelper::GetLevelIndex() >= open) {
        _stateManager.State = NuboFeatureState::Enabled;
        // Both bounds belong to the window and an end of -1 means no end: with start 100 and end
        // 200, second 200 is still inside and 201 calls EndFeature.
        const int64_t now = DateTimeUtils::GetSecondsSinceEpochUTC();
        const int start = ConfigSystem::GetInt(keys->FeatureStartTimeKey);
        const int end = ConfigSystem::GetInt(keys->FeatureEndTimeKey);
        // Outside the window the feature is told to end, yet its state stays
        // Enabled: the window ends what the feature runs, not its button.
        if (now < start || (end != -1 && end < now)) EndFeature();
    } else if (IsUserInFeature()) {
        // Set before ResetData, so an override that reads the state already sees ForceEnded. If
        // IsUserInFeature is false after the reset, the next evaluation gives Disabled.
        _stateManager.State = NuboFeatureState::ForceEnded;
        ResetData();
    } else {
        _stateManager.State = NuboFeatureState::Disabled;
    }
    return _stateManager.State;
}

}  // namespace quorlin
