/*
 * Writes the factor of the stored streak into the warning on each enable, so a streak of 5 shows
 * the factor 1.5; without the text part it does nothing.
 */
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierQuitWarning.h"

#include "engine/Text.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {

void WinStreakMultiplierQuitWarning::OnEnable() {
    if (auto* amount = ChildComponent<engine::Text>(*this, "Badge/Amount"))
        amount->SetText("x" + FormatOptionalDigits(WinStreakMultiplierManager::GetCurrentMultiplierAmount(), 1));
}

}  // namespace quorlin
