#pragma once
#include <functional>

#include "game/Modules/Utility/Initializer/InitializableType.h"

namespace quorlin {

// The work of one start-up item. Initialize starts it; when the item is ready
// it calls `callback` once with its own type, possibly before Initialize
// returns.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize(std::function<void(InitializableType)> callback) = 0;
};

}  // namespace quorlin
