/*
 * Wires the panel's button to UpdateGame, which opens the store page for the running package and
 * then stores the press, so that a later start can report the update as forced.
 */
#include "game/Modules/Utility/ForceUpdate/ForceUpdateScreen.h"

#include "engine/Device.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/ForceUpdate/ForceUpdateInitializer.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"

namespace quorlin {

void ForceUpdateScreen::Awake() {
    WireScreenButton(*this, UpdateButtonPath, [this] { UpdateGame(); });
}

void ForceUpdateScreen::UpdateGame() {
    engine::Device::OpenURL("market://details?id=" + RemoteContentSystem::GetPackageName());
    ForceUpdateInitializer::OnForceUpdateButtonClicked();
}

}  // namespace quorlin
