/*
 * Turns a step index into text, slider and picture for the widgets passed in, any of which may be
 * null, and provides the one-second timer the screens poll from Update.
 */
#include "game/Modules/Feature/StarCollection/StarCollectionStepView.h"

#include <algorithm>
#include <string>

#include "engine/Clock.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"

namespace quorlin {

// A progress of 12 with a target of 30 gives "12/30" and a slider at 0.4. A target of 0 gives an
// empty text and a full slider, which also avoids dividing by zero.
void StarCollectionStepView::ShowProgress(engine::Text* text, engine::Slider* slider, int stepIndex, bool beforeAdd) {
    const int target = StarCollectionHelper::GetStepTarget(stepIndex);
    const int progress = std::clamp(StarCollectionHelper::GetProgressInStep(stepIndex, beforeAdd), 0, target);
    if (text) text->SetText(target > 0 ? std::to_string(progress) + "/" + std::to_string(target) : "");
    if (slider)
        slider->SetValueWithoutNotify(target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1.0f);
}

void StarCollectionStepView::ShowReward(engine::Image* image, engine::Text* amount, int stepIndex) {
    const StarCollectionHelper::StepData* step = StarCollectionHelper::GetStepData(stepIndex);
    if (!step) return;
    if (image) SpriteLibraryHelper::ShowOn(image, step->GetSprite());
    if (amount) amount->SetText(step->GetAmount());
}

bool StarCollectionStepView::SecondTimer::Tick() {
    elapsed += engine::Clock::UnscaledDeltaTime();
    if (elapsed < 1.0f) return false;
    // Subtracting keeps the remainder, so 1.02 carries 0.02 over and the ticks do not drift. One
    // call gives at most one tick; a longer gap is paid off over the following calls.
    elapsed -= 1.0f;
    return true;
}

}  // namespace quorlin
