#pragma once
#include <functional>
#include <optional>

#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Bucket.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelData.h"
#include "game/Modules/Feature/NuboFeature/BaseNuboFeature.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

class NuboFeatureHub;

// The fortune wheel ("Wheel of Luck"), a framework feature: its button shows
// while FortuneWheel_IsEnabled and FortuneWheel_OpenLevel allow, and spins
// play the authored sequences of "EventData/FortuneWheel" (rewarded and
// ticket spins apart), never chance. A file that breaks the sequences' rules
// keeps the wheel closed (logged): no button, no introduction, no spin.
class FortuneWheelManager : public BaseNuboFeature {
public:
    struct PersistedTypes {
        // The introduction was closed once.
        static inline const PersistedItem<bool> FortuneWheelIntroScreenShown{"FortuneWheelIntroScreenShown", false};
        static inline const PersistedItem<int> FortuneWheelRewardedResultIndex{"FortuneWheelRewardedResultIndex", 0};
        static inline const PersistedItem<int> FortuneWheelTicketResultIndex{"FortuneWheelTicketResultIndex", 0};
    };
    static constexpr const char* DataPath = "EventData/FortuneWheel";

    // Read and checked at every call; none (logged) when missing or broken.
    static std::optional<FortuneWheelData> GetData();
    // The segment id the next spin of that kind lands on; -1 without a
    // valid file.
    static int GetNextResultId(bool rewarded);
    // Steps that kind's stored position on: the head once, then the loop.
    static void IncrementResultId(bool rewarded);
    // The position after `position` in a sequence of `length` entries whose
    // first `outOfLoopCount` play once. A position outside the sequence (a
    // shorter file than the one it was stored with) counts as its place in
    // the loop. Needs 0 <= outOfLoopCount < length.
    static int NextPosition(int position, int length, int outOfLoopCount);
    // The stored `position` brought inside the sequence, as above.
    static int ValidPosition(int position, int length, int outOfLoopCount);

    // Flies the introduction's wheel to the saga button; `onComplete` runs
    // once, when the flight has ended however it ends, or at once when no
    // wheel button is on screen to fly to.
    static void PlaySagaItemFlyAnimation(const CurvedCollect2Bucket& parameters, std::function<void()> onComplete);

    // The framework feature.
    NuboFeature GetFeatureType() const override { return NuboFeature::FortuneWheel; }
    bool IsUserInFeature() override { return true; }
    void StartFeature() override {}
    void EndFeature() override {}
    // Enabled and a wheel ticket to spend.
    bool ShouldShowNotification() override;
    // The framework's state, and a valid file.
    bool IsFeatureEnabled() override;
    // From the open level (the flag is not asked) until closed once, with a
    // valid file.
    bool ShouldShowIntroScreenInFlow() override;

protected:
    void ResetData() override {}
    void ProcessLevelWin(ParameterDictionary&) override {}
    void ProcessLevelLose(ParameterDictionary&) override {}
    void ProcessEgoUse() override {}

private:
    friend class NuboFeatureHub;
    FortuneWheelManager() = default;
};

}  // namespace quorlin
