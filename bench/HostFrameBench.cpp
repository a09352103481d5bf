// The host's cost of a frame with a level on screen: the engine's tick and
// the draw list that tells whether anything must be drawn again. An idle
// window builds no list at all while the engine counts no change; a frame in
// which something moved pays for the list, and for drawing when it differs.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "apps/quorlin/DrawList.h"
#include "apps/quorlin/HostRenderer.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Statics.h"
#include "engine/Transform.h"
#include "game/Game/GameplayComponentTypes.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Move.h"

namespace {

// A 6 x 8 carriage with 16 seats and 12 passengers.
std::string BenchLevel() {
    const int rows = 8, cols = 6;
    nlohmann::json level;
    std::vector<int> grid(rows * cols, 0);
    for (int r = 0; r < rows; r += 2)
        for (int c = 0; c < cols; ++c)
            if (c != 2 && c != 3) grid[static_cast<size_t>(r + c * rows)] = 1;
    level["grid"] = grid;
    level["gridNumRows"] = rows;
    level["gridNumColumns"] = cols;
    for (int r = 0; r < rows; ++r) level["rowNames"].push_back(std::to_string(r + 1));
    for (int c = 0; c < cols; ++c) level["colNames"].push_back(std::string(1, static_cast<char>('A' + c)));
    level["people"] = nlohmann::json::array();
    for (int i = 0; i < 12; ++i) {
        const int seatRow = (i / 4) * 2, seatCol = std::array{0, 1, 4, 5}[static_cast<size_t>(i % 4)];
        level["people"].push_back({{"initialPos", {{"x", 1 + (i / 4) * 2}, {"y", i % 4 + 1}}},
                                   {"targetPos", {{"x", seatRow}, {"y", seatCol}}},
                                   {"moveLimit", 0},
                                   {"timeLimit", 0},
                                   {"hideRow", false},
                                   {"hideCol", false}});
    }
    return level.dump();
}

struct BoardScene {
    BoardScene() {
        engine::Statics::ResetAll();
        engine::Clock::UseManual(1767614400);
        engine::Screen::SetResolution(1080, 1920);
        quorlin::GameplayComponentTypes::Register();
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetPosition({0, 0, -20});
        camera->AddComponent<engine::Camera>()->SetOrthographicSize(8);
        auto* controller = engine::GameObject::Create("GameManager");
        engine::GameObject::Create("Board", controller->GetTransform());
        auto* board = controller->AddComponent<quorlin::LevelBoard>();
        controller->AddComponent<quorlin::Move>();
        loaded = board->LoadLevel(BenchLevel());
        for (int i = 0; i < 60; ++i) engine::Application::Tick(1.0 / 60);
    }
    ~BoardScene() { engine::Statics::ResetAll(); }
    bool loaded = false;
};

void BM_HostIdleFrameWithABoard(benchmark::State& state) {
    BoardScene scene;
    if (!scene.loaded) state.SkipWithError("the level did not load");
    size_t items = 0;
    for (auto _ : state) {
        engine::Application::Tick(1.0 / 60);
        const quorlin::host::DrawList list = quorlin::host::BuildDrawList(1080, 1920);
        benchmark::DoNotOptimize(list.Digest());
        items = list.items.size();
    }
    state.counters["drawn_items"] = static_cast<double>(items);
}
BENCHMARK(BM_HostIdleFrameWithABoard)->Unit(benchmark::kMicrosecond);

// What a changed frame costs on top: drawing the list with the software renderer.
void BM_HostDrawBoardSoftware(benchmark::State& state) {
    BoardScene scene;
    const quorlin::host::DrawList list = quorlin::host::BuildDrawList(1080, 1920);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    {
        quorlin::host::HostRenderer renderer(software);
        for (auto _ : state) renderer.Draw(list);
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_HostDrawBoardSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
void BM_HostDrawListOfABoard(benchmark::State& state) {
    BoardScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(quorlin::host::BuildDrawList(1080, 1920).Digest());
}
BENCHMARK(BM_HostDrawListOfABoard)->Unit(benchmark::kMicrosecond);
}  // namespace

namespace {
// The interface's share of the draw list: N images in a grid on a canvas
// that is seen by the main camera (the menu's canvas is), over the board.
void BM_HostDrawListWithImages(benchmark::State& state) {
    BoardScene scene;
    const int count = static_cast<int>(state.range(0));
    engine::GameObject* canvasObject = engine::GameObject::CreateWithRect("MainCanvas");
    canvasObject->AddComponent<engine::Canvas>()->Deserialize(
        {{"renderMode", "ScreenSpaceCamera"}, {"camera", "MainCamera"}, {"planeDistance", 10}});
    for (int i = 0; i < count; ++i) {
        engine::GameObject* cell = engine::GameObject::CreateWithRect("Cell", canvasObject->GetTransform());
        engine::RectTransform* rect = cell->GetRectTransform();
        rect->SetSizeDelta({30, 30});
        rect->SetAnchoredPosition({static_cast<float>(i % 30) * 34 - 500, static_cast<float>(i / 30) * 34 - 900});
        cell->AddComponent<engine::Image>()->SetColor({0.2f, 0.4f, 0.9f, 1});
    }
    engine::Application::Tick(1.0 / 60);
    size_t items = 0;
    for (auto _ : state) {
        const quorlin::host::DrawList list = quorlin::host::BuildDrawList(1080, 1920);
        items = list.items.size();
        benchmark::DoNotOptimize(list.Digest());
    }
    state.counters["drawn_items"] = static_cast<double>(items);
}
BENCHMARK(BM_HostDrawListWithImages)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
}  // namespace
