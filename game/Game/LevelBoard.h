#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "game/Game/BoardState.h"
#include "game/Game/Level.h"
#include "game/Game/MoveRecord.h"
#include "game/Game/SeatState.h"

namespace quorlin {

class Person;
class Seat;
class Tile;

// The board of one carriage, beside the level controller: it reads the level
// file, builds the tiles, seats and passengers under the board object and
// keeps the tile and seat grids, the one live board state that the rules
// decide on and the move record. Where each passenger stands, its walks left
// and its seat state are that state's; every change of it goes through the
// rules, by way of the walk and booster operations below, and the passengers
// only show it.
//
// Template fields: "tileTemplate" (resource path), "seatTemplates" and
// "personTemplates" (lists of resource paths; a level names them from 1),
// "board" (the name of the child that holds the board, "Board" by default).
class LevelBoard : public engine::Component {
public:
    using GridPos = Level::GridPos;

    // Reads and checks the level text. False, with the error logged, when it
    // cannot give a board; nothing else changes then.
    bool ReadLevel(const std::string& levelText);
    // Builds the board of the level read last: the grids, then, row by row,
    // each tile and its seat, then the four carriage pieces, then the
    // passengers in file order. Every earlier child of the board is destroyed.
    void BuildBoard();
    // One decorative carriage piece ("Left"/"Right" of the rows, "Front"/"Back"
    // of the columns) under the board, in the level type's train material;
    // its rails go under this board's own object, so they stay in place when
    // the board slides away after a win.
    void InstantiateBg(const std::string& side, int length, LevelType levelType);
    // Both, as a level start needs them.
    bool LoadLevel(const std::string& levelText);
    bool IsLoaded() const { return _curLevel.has_value(); }

    const Level& curLevel() const { return *_curLevel; }
    int RowMax() const { return _rowMax; }
    int ColMax() const { return _colMax; }
    int seatCount() const { return _seatCount; }
    // More than eight rows.
    bool IsBigLevel() const { return _rowMax > 8; }

    Tile* TileAt(GridPos pos) const;
    Seat* SeatAt(GridPos pos) const;
    Person* PersonAt(GridPos pos) const;
    // Every tile, row by row.
    std::vector<Tile*> Tiles() const;
    // Every passenger in placing order (its index in the board state).
    std::vector<Person*> People() const;
    // The passenger with that number in the board state, or null.
    Person* PersonOf(int index) const;
    const BoardState& State() const { return _state; }

    // The two steps of a walk on the live state (see BoardRules): the
    // passenger stands on `to` when the walk starts; at its end one of its own
    // walks is spent and its seat checked.
    void BeginWalk(Person& person, GridPos to);
    SeatState EndWalk(Person& person);
    // Records the seat state of a passenger where it stands now.
    SeatState SettleSeat(Person& person);
    // More own walks for a passenger with a limit.
    void AddWalks(Person& person, int walks);
    // A passenger put on a free cell outside a walk (teleport), and two
    // passengers exchanging cells (swap); seat states wait for their checks.
    void RelocatePerson(Person& person, GridPos to);
    void SwapPeople(Person& a, Person& b);

    // The ticket label of a cell, in the player's chosen order ("LetterFirst").
    std::string GetLabelForPos(GridPos gridPos, bool hideRow, bool hideCol) const;
    // Where a cell lies and where a passenger stands on it, in the board's space.
    engine::Vector3 CellPosition(GridPos pos) const;
    engine::Vector3 StandingPosition(GridPos pos) const;
    engine::Transform* BoardObject() const;

    void AddToMoveSequence(GridPos from, GridPos to, MoveType type) { _moves.Add(from, to, type); }
    int MovesUsed() const { return _moves.MovesUsed(); }
    const std::vector<MoveEntry>& MoveSequence() const { return _moves.MoveSequence(); }

    void SetTemplates(std::string tileTemplate, std::vector<std::string> seatTemplates,
                      std::vector<std::string> personTemplates);

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    bool Owns(const Person& person) const;
    // The passenger is this board's and `to` is inside and free (or its own).
    bool CanTake(const Person& person, GridPos to) const;
    size_t Index(GridPos pos) const {
        return static_cast<size_t>(pos.x) * static_cast<size_t>(_colMax) + static_cast<size_t>(pos.y);
    }

    std::string _tileTemplate = "Gameplay/Tile";
    std::vector<std::string> _seatTemplates{"Gameplay/Seat"};
    std::vector<std::string> _personTemplates{"Gameplay/Person"};
    std::string _boardChild = "Board";

    std::optional<Level> _curLevel;
    int _rowMax = 0;
    int _colMax = 0;
    int _seatCount = 0;
    std::vector<engine::Tracked<Tile>> _tileGrid;
    std::vector<engine::Tracked<Seat>> _seatGrid;
    // By passenger number; who stands where is the state's.
    std::vector<engine::Tracked<Person>> _people;
    BoardState _state;
    MoveRecord _moves;
};

}  // namespace quorlin
