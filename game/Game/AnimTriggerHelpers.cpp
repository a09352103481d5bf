/*
 * Turns the names and indices carried by animation events into calls. The two sound helpers look a
 * name up through their own audio manager and play the match, or log an error when there is none.
 * The trigger helpers run callbacks stored on the component and skip one that was left empty.
 */
#include "game/Game/AnimTriggerHelpers.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "game/Game/AudioManagerOld.h"
#include "game/Modules/Audio/AudioManager.h"

namespace quorlin {

void AnimHelper::PlayAudio(const std::string& audioName) {
    if (auto type = AudioManager::ParseAudioType(audioName)) {
        AudioManager::PlayAudio(*type, false);
    } else {
        engine::Log::Error("AnimHelper: no sound named \"" + audioName + "\"");
    }
}

void AnimHelperOld::PlayAudio(const std::string& audioName) {
    if (auto type = AudioManagerOld::ParseAudioTypeOld(audioName)) {
        AudioManagerOld::PlayAudio(*type, false);
    } else {
        engine::Log::Error("AnimHelperOld: no gameplay sound named \"" + audioName + "\"");
    }
}

void AnimTriggerHelper::Trigger() {
    if (onAnimTrigger) onAnimTrigger();
}

void AnimMultipleTriggerHelper::Trigger(int index) {
    if (index < 0 || index >= static_cast<int>(onAnimTriggers.size())) {
        engine::Log::Error(fmt::format("Anim trigger index {0} is out of range", index));
        return;
    }
    // The range check must come first: a negative index cast to size_t would become a huge one.
    if (const auto& action = onAnimTriggers[static_cast<size_t>(index)]) action();
}

void MultipleAnimTriggerHelper::Trigger(int index) {
    if (index < 0 || index >= static_cast<int>(onAnimTrigger.size())) return;
    if (const auto& action = onAnimTrigger[static_cast<size_t>(index)]) action();
}

}  // namespace quorlin
