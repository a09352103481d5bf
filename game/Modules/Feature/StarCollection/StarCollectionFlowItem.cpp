#include "game/Modules/Feature/StarCollection/StarCollectionFlowItem.h"

#include <memory>

#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"
#include "game/Modules/Feature/StarCollection/StarCollectionIntroScreen.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void StarCollectionFlowItem::Process(Completion onComplete) {
    if (!StarCollectionHelper::IsOpen() || !StarCollectionHelper::IsEventFinished()) {
        if (onComplete) onComplete();
        return;
    }
    // A screen that cannot open drops its parameters, which run the completion.
    ScreenManager::ShowScreen(ScreenType::StarCollectionIntroScreen,
                              std::make_shared<StarCollectionIntroParameters>(std::move(onComplete)));
}

}  // namespace quorlin
