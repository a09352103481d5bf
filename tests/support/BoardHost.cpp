/*
 * Builds level texts from small pictures and hosts a playable board for tests, driven through the
 * engine's pointer input. The constructor sets up camera, controller and event recorder; Load then
 * hands a level text to the board, and Tap or Walk turns cells into screen points and clicks. Bus
 * events posted meanwhile gather in one list, which TakeEvents empties. TapCell does the same
 * pointer work for a board outside this host, with the caller running the frames.
 */
#include "tests/support/BoardHost.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/ComponentFactory.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameplayComponentTypes.h"

namespace quorlin::test {

std::string LevelText(const std::vector<std::string>& picture, const std::vector<TestPassenger>& people,
                      const std::string& extraJsonObject) {
    const int rows = static_cast<int>(picture.size());
    // The first row sets the width, so the picture needs at least one row and no later row may be
    // shorter.
    const int cols = static_cast<int>(picture[0].size());
    // Parsed first, so the grid, its dimensions and the people written below win over equal keys
    // in the extra text.
    nlohmann::json level = nlohmann::json::parse(extraJsonObject);
    std::vector<int> grid(static_cast<size_t>(rows * cols), 0);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            grid[static_cast<size_t>(r + c * rows)] =
                picture[static_cast<size_t>(r)][static_cast<size_t>(c)] == 'S' ? 1 : 0;
    level["grid"] = grid;
    level["gridNumRows"] = rows;
    level["gridNumColumns"] = cols;
    for (int r = 0; r < rows; ++r) level["rowNames"].push_back(std::to_string(r + 1));
    for (int c = 0; c < cols; ++c) level["colNames"].push_back(std::string(1, static_cast<char>('A' + c)));
    // Set explicitly so that a level without passengers still holds an empty list.
    level["people"] = nlohmann::json::array();
    for (const TestPassenger& p : people) {
        level["people"].push_back({{"initialPos", {{"x", p.at.x}, {"y", p.at.y}}},
                                   {"targetPos", {{"x", p.ticket.x}, {"y", p.ticket.y}}},
                                   {"moveLimit", p.moveLimit},
                                   {"timeLimit", p.timeLimit},
                                   {"hideRow", p.hideRow},
                                   {"hideCol", p.hideCol}});
    }
    return level.dump();
}

// One listening object per bus name and kind: a listener does not learn the
// name it was posted under, so each object writes its own.
struct BoardHost::Recorder {
    struct Name : engine::Object {
        std::string name;
        std::vector<std::string>* events = nullptr;
        void OnPlain() { events->push_back(name); }
        template <class P>
        void OnPayload(const P&) {
            events->push_back(name);
        }
    };
    explicit Recorder(std::vector<std::string>& out) {
        EventName::ForEach([&](auto key) {
            using P = typename decltype(key)::PayloadType;
            // Listeners are registered by address, so each Name is allocated on its own and stays
            // put while the vector grows.
            auto& n = *names.emplace_back(std::make_unique<Name>());
            n.name = std::string(key.name);
            n.events = &out;
            // A key without a payload needs a handler without parameters, so the choice is made at
            // compile time for each key.
            if constexpr (std::is_void_v<P>)
                EventManager::AddListener(key, &n, &Name::OnPlain);
            else
                EventManager::AddListener(key, &n, &Name::template OnPayload<P>);
        });
    }
    std::vector<std::unique_ptr<Name>> names;
};

BoardHost::BoardHost() {
    GameplayComponentTypes::Register();
    _camera = engine::GameObject::Create("Main Camera");
    _camera->SetTag("MainCamera");
    _camera->GetTransform()->SetPosition({0, 0, -20});
    _camera->AddComponent<engine::Camera>()->SetOrthographicSize(8);

    _controller = engine::GameObject::Create("GameManager");
    engine::GameObject::Create("Board", _controller->GetTransform());
    _board = _controller->AddComponent<LevelBoard>();
    _move = _controller->AddComponent<Move>();
    // The recorder keeps a pointer to _events, which is declared before it and so outlives it.
    _recorder = std::make_unique<Recorder>(_events);
}

// Defined here because destroying the unique_ptr needs the complete Recorder type, which the
// header only declares.
BoardHost::~BoardHost() = default;

bool BoardHost::Load(const std::string& levelText) { return _board->LoadLevel(levelText); }

engine::Vector2 CellScreenPoint(const LevelBoard& board, Level::GridPos cell) {
    // CellPosition is taken as local to the board object, so it goes to world space before the
    // camera projects it.
    const engine::Vector3 world = board.BoardObject()->TransformPoint(board.CellPosition(cell));
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// Unlike BoardHost::Tap, this does not call Move::OnClick itself; whatever reacts to the tap must
// run inside `frame`.
void TapCell(const LevelBoard& board, Level::GridPos cell, const std::function<void()>& frame) {
    const engine::Vector2 point = CellScreenPoint(board, cell);
    engine::Input::FeedPointerMove(point);
    engine::Input::FeedPointerDown(point);
    frame();
    engine::Input::FeedPointerUp(point);
    frame();
}

engine::Vector2 BoardHost::ScreenPointOf(Level::GridPos cell) const { return CellScreenPoint(*_board, cell); }

void BoardHost::Tap(Level::GridPos cell) {
    const engine::Vector2 point = ScreenPointOf(cell);
    engine::Input::FeedPointerMove(point);
    engine::Input::FeedPointerDown(point);
    engine::Application::Tick(0);
    // Called by hand after the frame that takes in the press and before the release is fed, so the
    // click is handled while the pointer is down.
    _move->OnClick();
    engine::Input::FeedPointerUp(point);
    engine::Application::Tick(0);
}

void BoardHost::Walk(Level::GridPos from, Level::GridPos to) {
    Tap(from);
    Tap(to);
}

std::vector<std::string> BoardHost::TakeEvents() {
    std::vector<std::string> out;
    // Swapping empties the list but keeps the same vector object, to which the recorder's
    // listeners still point.
    out.swap(_events);
    return out;
}

}  // namespace quorlin::test
