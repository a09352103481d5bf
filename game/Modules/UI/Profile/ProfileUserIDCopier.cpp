/*
 * Copies the id from NuboIdHelper to the clipboard when the NuboButton on the same object is
 * clicked, or when CopyToClipboard is called directly.
 */
#include "game/Modules/UI/Profile/ProfileUserIDCopier.h"

#include "engine/Clipboard.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"

namespace quorlin {

void ProfileUserIDCopier::Awake() {
    if (auto* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &ProfileUserIDCopier::CopyToClipboard));
}

void ProfileUserIDCopier::CopyToClipboard() { engine::Clipboard::SetText(NuboIdHelper::GetID()); }

}  // namespace quorlin
