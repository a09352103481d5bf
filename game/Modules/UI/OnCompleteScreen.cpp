/*
 * Prepare copies the action out of the parameters and TriggerOnComplete spends it; parameters of
 * another type are logged and told of the drop.
 */
#include "game/Modules/UI/OnCompleteScreen.h"

#include <string>

#include "engine/Log.h"

namespace quorlin {

void OnCompleteScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    isScreenActive = true;
    auto* own = dynamic_cast<OnCompleteScreenParameters*>(parameters.get());
    if (!own) {
        engine::Log::Error(GetName() + " needs OnCompleteScreenParameters");
        OnComplete = nullptr;
        // Whatever those parameters were waiting for must not wait for ever.
        if (parameters) parameters->OnScreenDropped();
        return;
    }
    OnComplete = own->onComplete;
}

void OnCompleteScreen::TriggerOnComplete() {
    // Emptied before the call, so an action that triggers again finds nothing to run.
    auto complete = std::move(OnComplete);
    OnComplete = nullptr;
    if (complete) complete();
}

}  // namespace quorlin
