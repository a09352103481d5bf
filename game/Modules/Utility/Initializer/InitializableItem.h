#pragma once
#include <memory>
#include <vector>

#include "game/Modules/Utility/Initializer/IInitializable.h"
#include "game/Modules/Utility/Initializer/InitializableType.h"
#include "game/Modules/Utility/Initializer/InitializationMode.h"

namespace quorlin {

// The registration record of one start-up item. AwaitedTypes holds distinct
// types; None alone means the item waits for nothing. The initializer removes
// entries as they complete.
class InitializableItem {
public:
    InitializableItem(InitializableType selfType, std::vector<InitializableType> awaitedTypes,
                      std::shared_ptr<IInitializable> initializable, InitializationMode mode);
    InitializableItem(InitializableType selfType, InitializableType awaitedType,
                      std::shared_ptr<IInitializable> initializable, InitializationMode mode);

    InitializableType SelfType;
    InitializationMode Mode;
    std::vector<InitializableType> AwaitedTypes;
    std::shared_ptr<IInitializable> Initializable;
};

}  // namespace quorlin
