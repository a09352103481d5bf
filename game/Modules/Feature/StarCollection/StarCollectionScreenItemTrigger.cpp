/*
 * Plays the press and release animations on a locked row, reading the lock flag from the
 * StarCollectionScreenItem on the same object.
 */
#include "game/Modules/Feature/StarCollection/StarCollectionScreenItemTrigger.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/Modules/Feature/StarCollection/StarCollectionScreenItem.h"

namespace quorlin {
namespace {
// The flag is read at each event, so a row reused for another step follows its new status. Nothing
// plays when the item, the animator or the state is missing.
void PlayWhileLocked(engine::Component& self, const char* state) {
    auto* item = self.GetGameObject()->GetComponent<StarCollectionScreenItem>();
    auto* animator = self.GetGameObject()->GetComponent<engine::Animator>();
    if (item && animator && item->IsLocked() && animator->HasState(state)) animator->Play(state);
}
}  // namespace

void StarCollectionScreenItemTrigger::OnPointerDown(const engine::PointerEventData&) {
    PlayWhileLocked(*this, "CE_PointerDown");
}
void StarCollectionScreenItemTrigger::OnPointerUp(const engine::PointerEventData&) {
    PlayWhileLocked(*this, "CE_PointerUp");
}

}  // namespace quorlin
