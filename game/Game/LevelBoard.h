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

namespace quorlin {

class Person;
class Seat;
class Tile;

// The board of one carriage, beside the level controller: it reads the level
// file, builds the tiles, seats and passengers under the board object and
// keeps the three grids, the plain board state that the rules decide on and
// the move record. The passenger grid and the board state change together,
// only through RelocatePerson.
//
// Template fields: "tileTemplate" (resource path), "seatTemplates" and
// "personTemplates" (lists of resource paths; a level names them from 1),
// "board" (the name of the child that holds the board, "Board" by default).
class LevelBoard : public engine::Component {
public:
    using GridPos = Level::GridPos;
    // Places one decorative carriage piece: side ("Left", "Right", "Front",
    // "Back"), its length in cells and the level's type.
    using CarriagePieceHook = std::function<void(const std::string& side, int length, LevelType levelType)>;

    // Reads and checks the level text. False, with the error logged, when it
    // cannot give a board; nothing else changes then.
    bool ReadLevel(const std::string& levelText);
    // Builds the board of the level read last: the grids, then, row by row,
    // each tile and its seat, then the four carriage pieces, then the
    // passengers in file order. Every earlier child of the board is destroyed.
    void BuildBoard();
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
    const BoardState& State() const { return _state; }

    // A passenger changes cell: the grid, the board state and the passenger's
    // current cell at once. The cell must be free (or the passenger's own).
    void RelocatePerson(Person& person, GridPos to);
    // Two passengers exchange cells.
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

    void SetCarriagePieceHook(CarriagePieceHook hook) { _carriagePieceHook = std::move(hook); }
    void SetTemplates(std::string tileTemplate, std::vector<std::string> seatTemplates,
                      std::vector<std::string> personTemplates);

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    size_t Index(GridPos pos) const {
        return static_cast<size_t>(pos.x) * static_cast<size_t>(_colMax) + static_cast<size_t>(pos.y);
    }

    std::string _tileTemplate = "Gameplay/Tile";
    std::vector<std::string> _seatTemplates{"Gameplay/Seat"};
    std::vector<std::string> _personTemplates{"Gameplay/Person"};
    std::string _boardChild = "Board";
    CarriagePieceHook _carriagePieceHook;

    std::optional<Level> _curLevel;
    int _rowMax = 0;
    int _colMax = 0;
    int _seatCount = 0;
    std::vector<engine::Tracked<Tile>> _tileGrid;
    std::vector<engine::Tracked<Seat>> _seatGrid;
    std::vector<engine::Tracked<Person>> _personGrid;
    std::vector<engine::Tracked<Person>> _people;
    BoardState _state;
    MoveRecord _moves;
};

}  // namespace quorlin
