/*
 * Writes the stored player name into the Text on the same object, on enabling and on the closing
 * of the profile screen.
 */
#include "game/Modules/UI/Profile/PlayerNameText.h"

#include "engine/Text.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void PlayerNameText::Awake() {
    _closed =
        ScreenManager::OnScreenClosed().Subscribe(engine::WeakCall(this, [](PlayerNameText& self, ScreenType type) {
            // A hidden label can be skipped, because OnEnable reads the name afresh.
            if (type == ScreenType::ProfileScreen && self.IsActiveAndEnabled()) self.Refresh();
        }));
}

void PlayerNameText::OnEnable() { Refresh(); }

void PlayerNameText::Refresh() {
    if (auto* text = GetComponent<engine::Text>()) text->SetText(ProfileHelper::GetPlayerName());
}

}  // namespace quorlin
