/*
 * Builds the start-up record by moving the awaited list and the shared work pointer into it. The
 * single-type form makes a list of one, so the scheduler treats both alike; a null work pointer is
 * accepted here and noticed when the item is started.
 */
#include "game/Modules/Utility/Initializer/InitializableItem.h"

#include <utility>

namespace quorlin {

InitializableItem::InitializableItem(InitializableType selfType, std::vector<InitializableType> awaitedTypes,
                                     std::shared_ptr<IInitializable> initializable, InitializationMode mode)
    : SelfType(selfType), Mode(mode), AwaitedTypes(std::move(awaitedTypes)), Initializable(std::move(initializable)) {}

InitializableItem::InitializableItem(InitializableType selfType, InitializableType awaitedType,
                                     std::shared_ptr<IInitializable> initializable, InitializationMode mode)
    : SelfType(selfType), Mode(mode), AwaitedTypes{awaitedType}, Initializable(std::move(initializable)) {}

}  // namespace quorlin
