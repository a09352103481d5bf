#pragma once
#include <functional>

#include "game/Modules/Utility/Initializer/IInitializable.h"

namespace quorlin {

// The start-up item Retention: the retention module's start.
class RetentionInitializer : public IInitializable {
public:
    // Start-up hook before the first scene: registers the item (awaits
    // AnalyticsCore, holds the loading screen).
    static void AddSelf();
    void Initialize(std::function<void(InitializableType)> callback) override;
};

}  // namespace quorlin
