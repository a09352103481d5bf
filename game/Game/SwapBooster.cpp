/*
 * Turns taps on the board into an exchange of two passengers. OnClick finds the passenger under
 * the pointer and stores it as the first or second choice; once both places are filled, ApplySwap
 * asks the board rules, changes the board and starts the two flights. The two choices are the only
 * state kept from tap to tap, and a completed swap empties them for the next pair.
 */
#include "game/Game/SwapBooster.h"

#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "game/Game/AudioManagerOld.h"
#include "game/Game/BoardRules.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Move.h"
#include "game/Game/Person.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"

namespace quorlin {

void SwapBooster::Awake() { tileLayerMask = engine::LayerMask::GetMask({"Tile"}); }

void SwapBooster::OnClick() {
    LevelBoard* board = GetComponent<LevelBoard>();
    if (!board) return;
    const std::optional<Level::GridPos> cell = Move::CellUnderPointer(tileLayerMask);
    if (!cell) return;
    Person* person = board->PersonAt(*cell);
    // A repeated tap on the first choice is ignored, so one passenger cannot fill both places.
    if (!person || person == selectedPerson1()) return;
    if (person->IsMoving) {
        engine::Log::Info("SwapBooster: a walking passenger cannot be chosen: " + cell->ToString());
        return;
    }
    // Stored before the pair is examined: the first tap then stops at the null check below, and
    // the second goes on to the swap.
    SelectPerson(*person);
    Person* first = selectedPerson1();
    Person* second = selectedPerson2();
    if (!first || !second) return;
    if (first->IsMoving) {
        // The first one set off on a walk begun before swap mode: choose again.
        engine::Log::Info("SwapBooster: the first passenger is walking; the choice starts again");
        DeselectPerson();
        return;
    }
    ApplySwap(*first, *second);
}

void SwapBooster::SelectPerson(Person& person) {
    if (!selectedPerson1())
        _selectedPerson1 = &person;
    else
        _selectedPerson2 = &person;
    person.SelectSwapBooster();
}

void SwapBooster::DeselectPerson() {
    if (Person* p = selectedPerson1()) p->DeselectSwapBooster();
    if (Person* p = selectedPerson2()) p->DeselectSwapBooster();
    _selectedPerson1 = {};
    _selectedPerson2 = {};
}

void SwapBooster::Deactivate() {
    if (Person* p = selectedPerson1()) p->DeselectWithHeadSwapBooster();
    if (Person* p = selectedPerson2()) p->DeselectWithHeadSwapBooster();
    _selectedPerson1 = {};
    _selectedPerson2 = {};
}

void SwapBooster::ApplySwap(Person& first, Person& second) {
    LevelBoard* board = GetComponent<LevelBoard>();
    GameManager* controller = GetComponent<GameManager>();
    // A refused swap returns here, before input is blocked, a use is counted or the board changes.
    if (!board || !BoardRules::CanSwap(board->State(), first.Index(), second.Index())) return;
    if (controller) {
        // Blocked before the flights start, so the landing callback of the second passenger is
        // what lifts it.
        controller->SetBlockInputForBooster(true);
        controller->MoveFromBooster(2);
    }
    DailyQuestHelper::AddDailyQuestProgression(DailyQuestId::Booster1Use, 1);
    // The board must change first: Pos() is read again below, and by then it has to give each
    // passenger's new cell as the target of its flight.
    board->SwapPeople(first, second);
    // Each flies to its new cell; board input is free again when the second lands.
    engine::Tracked<GameManager> owner(controller);
    first.StartSwapBoosterSequence(board->StandingPosition(first.Pos()), nullptr);
    second.StartSwapBoosterSequence(board->StandingPosition(second.Pos()), [owner] {
        if (GameManager* gm = owner.Get()) gm->SetBlockInputForBooster(false);
    });
    // Both places are emptied before the event is posted, so a listener that asks for the choices
    // finds none.
    DeselectPerson();
    EventManager::TriggerEvent(EventName::SwapBoosterUsed);
    AudioManagerOld::PlayAudio(AudioTypeOld::SwapBooster, false);
}

}  // namespace quorlin
