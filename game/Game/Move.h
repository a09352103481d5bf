#pragma once
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Game/Level.h"
#include "game/Game/MoveRecord.h"
#include "game/Game/SeatState.h"

namespace quorlin {

class LevelBoard;
class Person;

// The move input beside the level controller (and its LevelBoard): a tap
// selects the passenger under it, a tap on a free cell walks the selected
// passenger there along a shortest legal path. Every walk is announced on the
// in-level bus: "MoveStarted" when it begins, "SeatCheckComplete" once the
// passenger has arrived and checked its seat.
class Move : public engine::Component {
public:
    using MoveType = quorlin::MoveType;
    using MoveEntry = quorlin::MoveEntry;
    using GridPos = Level::GridPos;

    uint32_t tileLayerMask = 0;
    uint32_t seatLayerMask = 0;
    uint32_t personLayerMask = 0;
    bool inputEnabled = true;
    bool isFirstMoveSet = false;

    Person* selectedPerson() const { return _selectedPerson.Get(); }

    // The board cell under the pointer: a ray from the main camera, as long
    // as a tap's, against `mask`, to a hit with a Tile among its parents.
    static std::optional<GridPos> CellUnderPointer(uint32_t mask);

    // One tap at the pointer's position.
    void OnClick();
    // Handles a tap on a cell as OnClick does once the ray has found it.
    void OnCellTapped(GridPos tapped);
    void MovePerson(Person& person, GridPos toGridPos);
    void DeselectPerson(Person& person);
    void DeselectSelectedPerson();
    void EnableInput();
    void DisableInput();
    void CheckSeatOfPerson(Person& person);
    bool IsPointerOverUIObject() const;
    void DumpPersonGrid() const;

    // A walk has ended: its passenger and the seat state its seat check gave.
    // Raised before "SeatCheckComplete" is posted, so that the level
    // controller hears how the walk ended before it decides the level.
    engine::Sink<Person&, SeatState> OnWalkEnded() { return _onWalkEnded; }

protected:
    void Awake() override;

private:
    LevelBoard* Board() const;
    void OnWalkEnd(Person& person, GridPos from, GridPos to);

    engine::Tracked<Person> _selectedPerson;
    engine::Event<Person&, SeatState> _onWalkEnded;
};

}  // namespace quorlin
