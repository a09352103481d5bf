/*
 * Moves one chosen passenger to a free cell in two taps. OnClick sorts each tap by two facts,
 * whether someone stands on the cell and whether a passenger is already chosen, and passes it to
 * SelectPerson or ApplyTeleport. The choice is kept between the taps and dropped by a completed
 * teleport or by Deactivate.
 */
#include "game/Game/TeleportBooster.h"

#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "game/Game/BoardRules.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Move.h"
#include "game/Game/Person.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"

namespace quorlin {

void TeleportBooster::Awake() { tileLayerMask = engine::LayerMask::GetMask({"Tile"}); }

void TeleportBooster::OnClick() {
    LevelBoard* board = GetComponent<LevelBoard>();
    if (!board) return;
    const std::optional<Level::GridPos> cell = Move::CellUnderPointer(tileLayerMask);
    if (!cell) return;
    Person* there = board->PersonAt(*cell);
    Person* chosen = selectedPerson();
    // Only two of the four combinations act: a passenger with no choice yet, and a free cell with
    // a choice. The other two fall through unchanged.
    if (there && !chosen) {
        if (there->IsMoving) {
            engine::Log::Info("TeleportBooster: a walking passenger cannot be chosen: " + cell->ToString());
            return;
        }
        SelectPerson(*there);
        return;
    }
    if (chosen && !there) {
        if (chosen->IsMoving) {
            engine::Log::Info("TeleportBooster: the chosen passenger is walking; the choice starts again");
            // The choice is dropped, not just refused, so the next tap has to pick a passenger
            // again.
            Deactivate();
            return;
        }
        ApplyTeleport(*chosen, *cell);
    }
}

void TeleportBooster::SelectPerson(Person& person) {
    _selectedPerson = &person;
    person.SelectTeleportBooster();
}

void TeleportBooster::Deactivate() {
    if (Person* p = selectedPerson()) p->DeselectWithPropellerTeleportBooster();
    _selectedPerson = {};
}

void TeleportBooster::ApplyTeleport(Person& person, Level::GridPos to) {
    LevelBoard* board = GetComponent<LevelBoard>();
    GameManager* controller = GetComponent<GameManager>();
    // On a refusal the passenger stays chosen, so another cell can be tapped at once.
    if (!board || !BoardRules::CanTeleport(board->State(), person.Index(), to)) return;
    if (controller) {
        controller->SetBlockInputForBooster(true);
        controller->MoveFromBooster(1);
    }
    DailyQuestHelper::AddDailyQuestProgression(DailyQuestId::Booster2Use, 1);
    // The board takes the new cell before the flight begins; the flight only brings the figure to
    // where the board already has it.
    board->RelocatePerson(person, to);
    engine::Tracked<GameManager> owner(controller);
    person.StartTeleportBoosterSequence(board->StandingPosition(to), [owner] {
        if (GameManager* gm = owner.Get()) gm->SetBlockInputForBooster(false);
    });
    person.DeselectTeleportBooster();
    _selectedPerson = {};
    EventManager::TriggerEvent(EventName::TeleportBoosterUsed);
}

}  // namespace quorlin
