#include "game/Modules/Feature/FortuneWheel/FortuneWheelManager.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelButton.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
struct State {
    // The last reason given, so a broken file is reported once, not at
    // every look at the button.
    std::string reportedError;
};
State& S() { return engine::StaticState<State>::Get(); }

const PersistedItem<int>& PositionKey(bool rewarded) {
    return rewarded ? FortuneWheelManager::PersistedTypes::FortuneWheelRewardedResultIndex
                    : FortuneWheelManager::PersistedTypes::FortuneWheelTicketResultIndex;
}
}  // namespace

std::optional<FortuneWheelData> FortuneWheelManager::GetData() {
    const auto text = engine::Resources::LoadText(DataPath);
    std::string error = "the file is missing";
    std::optional<FortuneWheelData> data = text ? FortuneWheelData::Parse(*text, error) : std::nullopt;
    if (!data && error != S().reportedError) {
        S().reportedError = error;
        engine::Log::Error(std::string("FortuneWheelManager: ") + DataPath + ": " + error + "; the wheel stays closed");
    }
    return data;
}

int FortuneWheelManager::ValidPosition(int position, int length, int outOfLoopCount) {
    if (position < 0) return 0;
    if (position < length) return position;
    return outOfLoopCount + (position - outOfLoopCount) % (length - outOfLoopCount);
}

int FortuneWheelManager::NextPosition(int position, int length, int outOfLoopCount) {
    const int a = ValidPosition(position, length, outOfLoopCount);
    // The head steps on one by one: folding it into the loop's remainder as
    // well would skip head entries whenever the head is longer than the loop.
    if (a + 1 < outOfLoopCount) return a + 1;
    return outOfLoopCount + (a + 1 - outOfLoopCount) % (length - outOfLoopCount);
}

int FortuneWheelManager::GetNextResultId(bool rewarded) {
    const std::optional<FortuneWheelData> data = GetData();
    if (!data) return -1;
    const std::vector<int>& results = rewarded ? data->rewardedResults : data->ticketResults;
    const int outOfLoop = rewarded ? data->rewardedOutOfLoopCount : data->ticketOutOfLoopCount;
    const int position =
        ValidPosition(PersistenceManager::Get(PositionKey(rewarded)), static_cast<int>(results.size()), outOfLoop);
    return results[static_cast<size_t>(position)];
}

void FortuneWheelManager::IncrementResultId(bool rewarded) {
    const std::optional<FortuneWheelData> data = GetData();
    if (!data) return;
    const size_t length = rewarded ? data->rewardedResults.size() : data->ticketResults.size();
    const int outOfLoop = rewarded ? data->rewardedOutOfLoopCount : data->ticketOutOfLoopCount;
    const PersistedItem<int>& key = PositionKey(rewarded);
    PersistenceManager::Set(key, NextPosition(PersistenceManager::Get(key), static_cast<int>(length), outOfLoop));
}

bool FortuneWheelManager::ShouldShowNotification() {
    return IsFeatureEnabled() && InventoryHelper::GetInventoryItem(InventoryItemType::WheelSpinTicket) > 0;
}

bool FortuneWheelManager::IsFeatureEnabled() { return BaseNuboFeature::IsFeatureEnabled() && GetData().has_value(); }

bool FortuneWheelManager::ShouldShowIntroScreenInFlow() {
    // An open level that no configuration names would read as 0 and open the
    // introduction for everyone: unconfigured, the wheel stays back.
    if (!ConfigSystem::GetConfigDataValue(ConfigKey::FortuneWheel_OpenLevel)) return false;
    return LevelHelper::GetLevelIndex() >= GetOpenLevel() &&
           !PersistenceManager::Get(PersistedTypes::FortuneWheelIntroScreenShown) && GetData().has_value();
}

void FortuneWheelManager::PlaySagaItemFlyAnimation(const CurvedCollect2Bucket& parameters,
                                                   std::function<void()> onComplete) {
    auto [target, rect] = RewardTargetHelper::TryGetTarget(RewardTargetType::WheelOfLuck);
    FortuneWheelButton* button = target ? target->GetComponent<FortuneWheelButton>() : nullptr;
    if (!button || !rect || !button->GetGameObject()->ActiveInHierarchy()) {
        // The button is hidden while the wheel is not enabled: nothing to
        // fly to, and the flow goes on.
        if (onComplete) onComplete();
        return;
    }
    button->SetTutorialHandNotification(false);
    engine::Tracked<FortuneWheelButton> reached(button);
    CurvedCollect2Manager::PlayTo(
        parameters, rect,
        [reached] {
            if (FortuneWheelButton* b = reached.Get()) {
                b->SetTutorialHandNotification(true);
                b->PlayCollectAnim();
                b->PlayIdleAnimation();
            }
        },
        [reached, onComplete = std::move(onComplete)] {
            // A flight that could not start still gives the button its hand back.
            if (FortuneWheelButton* b = reached.Get()) b->SetTutorialHandNotification(true);
            if (onComplete) onComplete();
        });
}

}  // namespace quorlin
