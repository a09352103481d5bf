/*
 * Makes the NuboButton on the same object open the profile screen; without that button it logs an
 * error and adds no listener.
 */
#include "game/Modules/UI/Profile/ProfileButton.h"

#include "engine/Log.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void ProfileButton::Awake() {
    auto* button = GetComponent<NuboButton>();
    if (!button) {
        engine::Log::Error("ProfileButton needs a NuboButton on its object");
        return;
    }
    button->AddListener([] { ScreenManager::ShowScreen(ScreenType::ProfileScreen); });
}

}  // namespace quorlin
