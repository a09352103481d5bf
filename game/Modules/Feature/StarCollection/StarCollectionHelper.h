#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Sprite.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Utility/Inventory/RewardData.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

// The length of an event's slot; its data name picks the step file.
enum class EventLengthType : int { Day2 = 0, Day3 = 1 };

// The star collection: a short event in each of three UTC slots of the week
// (Tuesday-Wednesday, Thursday-Friday, Saturday-Monday; the week starts on
// Tuesday 00:00 UTC). Won levels add 10 x the level's reward multiplier in
// stars to a chain of steps; completing a step grants its reward at once
// (held back until the reward screen shows it). Each slot has an id that
// grows with time; a new event starts only for an id above the stored one, so
// a clock moved back keeps the stored event (and its paid steps) until real
// time has passed its slot. The record is one JSON string written whole.
class StarCollectionHelper {
public:
    static constexpr int INCREASE_PROGRESS_COUNT = 10;
    static constexpr int DAY_OFFSET = 1;

    struct PersistedTypes {
        static inline const PersistedItem<std::string> StarCollectionPersistedData{"StarCollectionPersistedData", ""};
    };

    struct PersistedData {
        int Id = 0;
        quorlin::EventLengthType EventLengthType = quorlin::EventLengthType::Day2;
        int Progress = 0;
        int WinStreakStartStep = 0;
        bool operator==(const PersistedData&) const = default;
    };

    struct StepData {
        int ChestType = 0;  // 0 a single reward shown as its item; 1, 2, 3 a small, medium, big chest
        int Target = 0;     // stars this step needs beyond the earlier steps
        std::vector<RewardData> Reward;

        bool IsChest() const { return ChestType != 0; }
        std::optional<engine::Sprite> GetSprite() const;
        std::string GetAmount() const;
    };

    struct EventData {
        std::vector<StepData> Steps;
    };

    // Start-up hooks before the first scene.
    static void Init();
    static void RegisterToGameEventHub();

    // Open state, refreshed at every scene unload.
    static bool IsEnable();
    static int OpenLevel();
    static bool IsOpen();
    static bool IsActive() { return IsOpen(); }
    // Open, and the collection was not complete before the last addition.
    static bool IsBarActive();

    // Schedule of the current UTC slot.
    static int GetId();
    static EventLengthType GetEventLengthType();
    static int GetEventLength();
    static int GetEventTargetDay();
    // No event started yet, or the current slot's id is above the stored one.
    static bool IsEventFinished();
    // "ENDED" once finished, else the time left in the stored event's slot.
    static std::string GetRemainingTimeString();
    static int GetRemainingSeconds();

    // The stored record; created and stored at the first read.
    static PersistedData GetPersistedData();
    static void SetPersistedData(const PersistedData& data);
    // Begins the current slot's event; does nothing unless its id is above the stored one.
    static void StartEvent();

    // Adds (isDebug ? 1 : multiplier) x progress stars, truncated, capped at
    // the total; grants the completed steps and reports them. Answers the
    // uncapped amount.
    static int AddProgress(float multiplierAmount, int progress, bool isDebug);
    static int GetMaximumTarget();
    // The step of the progress before or after the last addition; the step
    // count once the collection is complete.
    static int GetStepDataIndex(bool beforeAdd);
    static int GetStepForProgress(int progress);
    // Null past the last step.
    static const StepData* GetStepData(int index);
    static int GetStepTarget(int index);
    static const StepData* GetCurrentStepData(bool beforeAdd);
    static int GetProgressInStep(int index, bool beforeAdd);
    static int GetCollectionLength();
    static bool IsEventCompleted(bool beforeAdd);
    static bool IsRewardWon();
    static std::vector<RewardData> GetEarnedRewardData();
    static std::vector<std::pair<int, RewardData>> GetEarnedRewardDataWithIndex();
    static bool CollectibleExists() { return GetLastAddedProgress() != 0; }
    static int GetLastAddedProgress();
    static void ResetLastAddedProgress();

    // The steps of the stored event's length; empty (logged) when its file is
    // missing or broken, which keeps the feature closed.
    static const EventData& GetEventData();
    // The debug console's option: one debug addition, then the menu again.
    static void IncreaseStarCollection();

private:
    static void RefreshOpenState(SceneType scene);
    static void OnLevelSuccessGather(ParameterDictionary& parameters);
};

}  // namespace quorlin
