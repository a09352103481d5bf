/*
 * Finds a button below a screen and attaches its click action; a missing button gives null, so
 * callers must check the result before using it.
 */
#include "game/Modules/UI/ScreenButton.h"

#include "engine/Log.h"
#include "game/Game/ChildComponent.h"

namespace quorlin {

NuboButton* WireScreenButton(const engine::Component& screen, const char* path, std::function<void()> onClick) {
    NuboButton* button = ChildComponent<NuboButton>(screen, path);
    if (!button) {
        engine::Log::Error(screen.GetName() + ": the button " + path + " is missing");
        return nullptr;
    }
    button->AddListener(std::move(onClick));
    return button;
}

}  // namespace quorlin
