/*
 * Turns a checked level into scene objects and pairs them with one BoardState. ReadLevel stores
 * the level; BuildBoard then resets the grids, the state and the move record and creates all the
 * objects anew. From there on a passenger's number links both sides: _people[i] is the object for
 * passenger i of _state. Walk, teleport and swap calls check that the passenger belongs to this
 * board and hand its number to BoardRules, which works on the state.
 */
#include "game/Game/LevelBoard.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Game/BoardRules.h"
#include "game/Game/GameplayMaterialHelper.h"
#include "game/Game/Helpers.h"
#include "game/Game/Person.h"
#include "game/Game/Seat.h"
#include "game/Game/Tile.h"
#include "game/Game/TrainPartAccessor.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"

namespace quorlin {
namespace {

// An index past the end reads as null, which also covers the empty grids before the first build.
template <class T>
T* Get(const std::vector<engine::Tracked<T>>& grid, size_t index) {
    return index < grid.size() ? grid[index].Get() : nullptr;
}

// A list is taken whole or not at all, because levels name templates by position and a dropped
// entry would shift the rest. An absent key returns the fallback silently.
std::vector<std::string> ReadPaths(const nlohmann::json& data, const char* key, std::vector<std::string> fallback) {
    auto it = data.find(key);
    if (it == data.end()) return fallback;
    std::vector<std::string> out;
    if (it->is_array())
        for (const auto& e : *it)
            if (e.is_string()) out.push_back(e.get<std::string>());
    // The size comparison catches entries that were not texts: ["A", 3] yields one path for two
    // entries, so the fallback is used. An empty list is refused as well.
    if (out.empty() || out.size() != it->size()) {
        engine::Log::Error(fmt::format("LevelBoard: \"{}\" must be a list of template paths", key));
        return fallback;
    }
    return out;
}

}  // namespace

// Set these before ReadLevel: a level is checked against the list sizes at that moment, and
// BuildBoard later indexes the lists without checking again.
void LevelBoard::SetTemplates(std::string tileTemplate, std::vector<std::string> seatTemplates,
                              std::vector<std::string> personTemplates) {
    _tileTemplate = std::move(tileTemplate);
    _seatTemplates = std::move(seatTemplates);
    _personTemplates = std::move(personTemplates);
}

void LevelBoard::Deserialize(const nlohmann::json& data) {
    if (auto it = data.find("tileTemplate"); it != data.end() && it->is_string())
        _tileTemplate = it->get<std::string>();
    // The present list serves as the fallback, so a missing or malformed key leaves it unchanged.
    _seatTemplates = ReadPaths(data, "seatTemplates", _seatTemplates);
    _personTemplates = ReadPaths(data, "personTemplates", _personTemplates);
    if (auto it = data.find("board"); it != data.end() && it->is_string()) _boardChild = it->get<std::string>();
}

void LevelBoard::Serialize(nlohmann::json& out) const {
    out["tileTemplate"] = _tileTemplate;
    out["seatTemplates"] = _seatTemplates;
    out["personTemplates"] = _personTemplates;
    out["board"] = _boardChild;
}

bool LevelBoard::ReadLevel(const std::string& levelText) {
    std::optional<Level> level =
        Level::Load(levelText, static_cast<int>(_seatTemplates.size()), static_cast<int>(_personTemplates.size()));
    if (!level) return false;
    // Assigned only after a successful load, so a refused text leaves the previous level in place.
    _curLevel = std::move(level);
    return true;
}

bool LevelBoard::LoadLevel(const std::string& levelText) {
    if (!ReadLevel(levelText)) return false;
    BuildBoard();
    return true;
}

engine::Transform* LevelBoard::BoardObject() const {
    engine::Transform* own = GetTransform();
    return own ? own->Find(_boardChild) : nullptr;
}

// Both early returns come before any member changes, so a build that cannot start leaves the
// earlier board and its state intact.
void LevelBoard::BuildBoard() {
    if (!_curLevel) {
        engine::Log::Error("LevelBoard: BuildBoard without a level; call ReadLevel first");
        return;
    }
    engine::Transform* board = BoardObject();
    if (!board) {
        engine::Log::Error(fmt::format("LevelBoard: no board object \"{}\" under {}", _boardChild, GetName()));
        return;
    }
    const Level& level = *_curLevel;
    // The sizes must be set before the loops below, because Index and CellPosition compute from
    // them.
    _rowMax = level.gridNumRows;
    _colMax = level.gridNumColumns;
    _seatCount = 0;
    const size_t cells = static_cast<size_t>(_rowMax) * static_cast<size_t>(_colMax);
    // Fills every cell with an empty entry, so plain cells read as null in the seat grid.
    _tileGrid.assign(cells, {});
    _seatGrid.assign(cells, {});
    _people.clear();
    _moves.Clear();
    _state = BoardState::FromLevel(level);

    const auto& children = board->Children();
    // Goes from the last child to the first, so a child leaving the list does not shift those
    // still to be visited. The test compares before decrementing, which ends the loop at zero
    // without an unsigned wrap.
    for (size_t i = children.size(); i-- > 0;) engine::GameObject::Destroy(children[i]->GetGameObject());

    for (int x = 0; x < _rowMax; ++x) {
        for (int y = 0; y < _colMax; ++y) {
            const GridPos pos{x, y};
            engine::GameObject* tileObject = engine::Templates::Instantiate(_tileTemplate, board);
            tileObject->GetTransform()->SetLocalPosition(CellPosition(pos));
            if (Tile* tile = tileObject->GetComponent<Tile>()) {
                // The name lists are indexed unchecked here; FindFault has ensured at least one
                // name per row and column.
                tile->Init(level.rowNames[static_cast<size_t>(x)], level.colNames[static_cast<size_t>(y)], pos,
                           level.levelType);
                // This grid runs row by row, unlike Level::grid: with 3 rows and 2 columns, cell
                // [1,1] is entry 1 * 2 + 1 = 3 here but 1 + 1 * 3 = 4 in the file.
                _tileGrid[Index(pos)] = tile;
            } else {
                engine::Log::Error(fmt::format("LevelBoard: the tile template \"{}\" has no Tile", _tileTemplate));
            }
            const int value = level.CellValue(pos);
            if (value == 0) continue;
            // Value 1 names the first template, hence the shift; 0 has already left through the
            // continue above.
            const std::string& path = _seatTemplates[static_cast<size_t>(value - 1)];
            engine::GameObject* seatObject = engine::Templates::Instantiate(path, board);
            seatObject->GetTransform()->SetLocalPosition(CellPosition(pos));
            // Counted before the component check, so the count matches the level's seat cells even
            // if a template has no Seat.
            ++_seatCount;
            if (Seat* seat = seatObject->GetComponent<Seat>()) {
                seat->gridPos = pos;
                seat->Prepare(level.levelType);
                _seatGrid[Index(pos)] = seat;
            } else {
                engine::Log::Error(fmt::format("LevelBoard: the seat template \"{}\" has no Seat", path));
            }
        }
    }

    InstantiateBg("Left", _rowMax, level.levelType);
    InstantiateBg("Right", _rowMax, level.levelType);
    InstantiateBg("Front", _colMax, level.levelType);
    InstantiateBg("Back", _colMax, level.levelType);

    // The loop index becomes the passenger's number, so the order of the file must be kept.
    for (size_t i = 0; i < level.people.size(); ++i) {
        const Level::PersonData& file = level.people[i];
        const std::string& path = _personTemplates[static_cast<size_t>(file.TemplateIndex())];
        engine::GameObject* personObject = engine::Templates::Instantiate(path, board);
        Person* person = personObject->GetComponent<Person>();
        if (!person) {
            // The state still holds the passenger, so the rules see the board the file describes.
            engine::Log::Error(fmt::format("LevelBoard: the passenger template \"{}\" has no Person", path));
            // The empty slot keeps the following passengers at their own numbers.
            _people.emplace_back();
            continue;
        }
        // Entered before Init, so PersonOf already finds the passenger when Init receives this
        // board.
        _people.emplace_back(person);
        person->Init(*this, static_cast<int>(i), CellPosition(file.initialPos));
    }
}

void LevelBoard::InstantiateBg(const std::string& side, int length, LevelType levelType) {
    engine::Transform* boardObject = BoardObject();
    if (!boardObject) return;
    // The length is part of the resource name: eight rows ask for "Gameplay/Bg/Left_8". A size
    // with no such piece is logged and goes without it.
    const std::string path = "Gameplay/Bg/" + side + "_" + std::to_string(length);
    if (!engine::Resources::Exists(path)) {
        engine::Log::Error("LevelBoard: no carriage piece " + path + " in the built-in content");
        return;
    }
    engine::GameObject* piece = engine::Templates::Instantiate(path, boardObject);
    if (auto* accessor = piece->GetComponent<TrainPartAccessor>())
        for (engine::Renderer* r : accessor->TrainRenderers())
            r->SetSharedMaterial(GameplayMaterialHelper::Get(levelType).TrainMat);
    // Half the cell count equals half the board's width because a tile is one unit. With 5 columns
    // the left piece sits at -2.5, half a tile outside the first column's centre at -2.
    const float c = static_cast<float>(_colMax) / 2.0f;
    const float r = static_cast<float>(_rowMax) / 2.0f;
    engine::Vector3 at{0, 0, 0};
    if (side == "Left") at = {-c, 0, 0};
    if (side == "Right") at = {c, 0, 0};
    if (side == "Front") at = {0, -r, 0};
    if (side == "Back") at = {0, r, 0};
    piece->GetTransform()->SetLocalPosition(at);
    // The child's name differs between the front and the side pieces, and the back has none to
    // move. The piece is placed first, so its rails are in position when they change parent.
    const char* rail = side == "Front" ? "Rails" : (side == "Left" || side == "Right") ? "rail" : nullptr;
    if (engine::Transform* rails = rail ? piece->GetTransform()->Find(rail) : nullptr)
        rails->SetParent(GetTransform(), true);
}

// Contains must guard Index, because a column past the end would land in the next row: with 2
// columns, [0,2] computes entry 2, which is cell [1,0].
Tile* LevelBoard::TileAt(GridPos pos) const { return _state.Contains(pos) ? Get(_tileGrid, Index(pos)) : nullptr; }
Seat* LevelBoard::SeatAt(GridPos pos) const { return _state.Contains(pos) ? Get(_seatGrid, Index(pos)) : nullptr; }
Person* LevelBoard::PersonAt(GridPos pos) const { return PersonOf(_state.PersonAt(pos)); }

std::vector<Tile*> LevelBoard::Tiles() const {
    std::vector<Tile*> out;
    for (const auto& t : _tileGrid)
        if (Tile* tile = t.Get()) out.push_back(tile);
    return out;
}

Person* LevelBoard::PersonOf(int index) const {
    return index >= 0 ? Get(_people, static_cast<size_t>(index)) : nullptr;
}

// Empty slots are left out, so a place in this list can be lower than the passenger's number; look
// a number up with PersonOf.
std::vector<Person*> LevelBoard::People() const {
    std::vector<Person*> out;
    for (const auto& p : _people)
        if (Person* person = p.Get()) out.push_back(person);
    return out;
}

// Compares the object as well as the number, since a passenger of another board can carry the same
// number.
bool LevelBoard::Owns(const Person& person) const {
    const int i = person.Index();
    return i >= 0 && static_cast<size_t>(i) < _people.size() && _people[static_cast<size_t>(i)].Get() == &person;
}

bool LevelBoard::CanTake(const Person& person, GridPos to) const {
    if (!Owns(person)) {
        engine::Log::Error("LevelBoard: a passenger of another board; nothing changes");
        return false;
    }
    const int there = _state.PersonAt(to);
    // The passenger's own cell counts as free, so a walk or relocation that ends where it stands
    // is not refused.
    if (!_state.Contains(to) || (there >= 0 && there != person.Index())) {
        engine::Log::Error(fmt::format("LevelBoard: {} is outside the board or taken", to.ToString()));
        return false;
    }
    return true;
}

void LevelBoard::BeginWalk(Person& person, GridPos to) {
    if (CanTake(person, to)) BoardRules::BeginWalk(_state, person.Index(), to);
}

// A passenger of another board gives Standing and changes nothing; the same holds for SettleSeat.
SeatState LevelBoard::EndWalk(Person& person) {
    return Owns(person) ? BoardRules::EndWalk(_state, person.Index()) : SeatState::Standing;
}

SeatState LevelBoard::SettleSeat(Person& person) {
    return Owns(person) ? BoardRules::SettleSeat(_state, person.Index()) : SeatState::Standing;
}

void LevelBoard::AddWalks(Person& person, int walks) {
    if (Owns(person)) BoardRules::AddWalks(_state, person.Index(), walks);
}

void LevelBoard::RelocatePerson(Person& person, GridPos to) {
    if (!CanTake(person, to)) return;
    // CanTake lets the own cell through, so this stops a teleport to the same place before it
    // reaches the rules.
    if (_state.PersonAt(to) == person.Index()) return;
    BoardRules::BeginTeleport(_state, person.Index(), to);
}

void LevelBoard::SwapPeople(Person& a, Person& b) {
    if (!Owns(a) || !Owns(b)) {
        engine::Log::Error("LevelBoard: a passenger of another board; nothing changes");
        return;
    }
    // A swap the rules do not allow is dropped without a log entry, unlike a passenger of another
    // board.
    if (!BoardRules::CanSwap(_state, a.Index(), b.Index())) return;
    BoardRules::BeginSwap(_state, a.Index(), b.Index());
}

std::string LevelBoard::GetLabelForPos(GridPos gridPos, bool hideRow, bool hideCol) const {
    // Read at each call, so a changed setting applies to the next label asked for.
    const bool letterFirst = PersistenceManagerOld::GetLetterFirst();
    // Without a level no name is known: every part reads "?".
    return _curLevel ? _curLevel->GetLabelForPos(gridPos, hideRow, hideCol, letterFirst)
                     : Level{}.GetLabelForPos(gridPos, hideRow, hideCol, letterFirst);
}

engine::Vector3 LevelBoard::CellPosition(GridPos pos) const {
    const engine::Vector2 p = Helpers::CalculateBoardPosFromGridPos(pos, _rowMax, _colMax);
    return {p.x, p.y, 0.0f};
}

engine::Vector3 LevelBoard::StandingPosition(GridPos pos) const {
    engine::Vector3 p = CellPosition(pos);
    // Lower values lie towards row 0: a cell centred at 1 has its passenger standing at 0.75.
    p.y -= Helpers::PERSON_STANDING_OFFSET;
    return p;
}

}  // namespace quorlin
