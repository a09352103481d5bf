/*
 * Runs the retention start as one start-up item, placed behind AnalyticsCore because that start
 * may send an analytics event at once.
 */
#include "game/Modules/Utility/Retention/RetentionInitializer.h"

#include <memory>

#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Retention/RetentionHelper.h"

namespace quorlin {

void RetentionInitializer::AddSelf() {
    Initializer::AddToInitializables(InitializableItem(InitializableType::Retention, InitializableType::AnalyticsCore,
                                                       std::make_shared<RetentionInitializer>(),
                                                       InitializationMode::HoldLoadingScreen));
}

void RetentionInitializer::Initialize(std::function<void(InitializableType)> callback) {
    RetentionHelper::Initialize();
    // RetentionHelper::Initialize has returned by now, so completion is told directly; an empty
    // callback is skipped.
    if (callback) callback(InitializableType::Retention);
}

}  // namespace quorlin
