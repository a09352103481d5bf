#include "game/Modules/UI/SagaChest/SagaChestScreenParameters.h"

namespace quorlin {

// Nothing was granted yet (the screen grants as it opens): the flow goes on.
void SagaChestScreenParameters::OnScreenDropped() {
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
}

}  // namespace quorlin
