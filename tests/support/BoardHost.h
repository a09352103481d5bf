#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Vector2.h"
#include "game/Game/Level.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Move.h"
#include "game/Game/Person.h"

namespace quorlin::test {

struct TestPassenger {
    Level::GridPos at;
    Level::GridPos ticket;
    int moveLimit = 0;
    float timeLimit = 0;
    bool hideRow = false;
    bool hideCol = false;
};

// A level text from a picture of the carriage, row 0 (the front) first: '.' a
// plain cell, 'S' a seat of template 1. Rows are named "1", "2", ..., columns
// "A", "B", ...; `extra` keys are added to the file as they are.
std::string LevelText(const std::vector<std::string>& picture, const std::vector<TestPassenger>& people,
                      const std::string& extraJsonObject = "{}");

// Where a cell of `board` is on the screen, through the main camera.
engine::Vector2 CellScreenPoint(const LevelBoard& board, Level::GridPos cell);
// A real tap on a cell of the game scene's board: pointer down over it, a
// frame (`frame` runs it), pointer up, a frame.
void TapCell(const LevelBoard& board, Level::GridPos cell, const std::function<void()>& frame);

// A stand-in for the level controller's scene: a top-down main camera, a
// controller object with the LevelBoard and the Move input and its "Board"
// child. It loads a level text and turns taps on cells into Move::OnClick
// through the real pointer, camera ray and colliders. It records every
// in-level bus event in the order posted.
class BoardHost {
public:
    BoardHost();
    ~BoardHost();
    BoardHost(const BoardHost&) = delete;
    BoardHost& operator=(const BoardHost&) = delete;

    bool Load(const std::string& levelText);

    // Presses and releases the pointer over a cell's centre, as one frame of
    // the controller's input tick would hand it on (the frame's time is 0).
    void Tap(Level::GridPos cell);
    // Selects the passenger on `from`, then taps `to`.
    void Walk(Level::GridPos from, Level::GridPos to);

    LevelBoard& Board() { return *_board; }
    Move& Moves() { return *_move; }
    Person* PersonAt(Level::GridPos cell) { return _board->PersonAt(cell); }
    // Where a cell's centre is on the screen.
    engine::Vector2 ScreenPointOf(Level::GridPos cell) const;

    // Every bus event posted since the last call (or creation), by name.
    std::vector<std::string> TakeEvents();
    const std::vector<std::string>& Events() const { return _events; }

private:
    struct Recorder;
    engine::GameObject* _camera = nullptr;
    engine::GameObject* _controller = nullptr;
    LevelBoard* _board = nullptr;
    Move* _move = nullptr;
    std::vector<std::string> _events;
    std::unique_ptr<Recorder> _recorder;
};

}  // namespace quorlin::test
