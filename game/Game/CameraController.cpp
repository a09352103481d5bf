/*
 * Computes how large an orthographic view the board needs and where to centre it, and plays the
 * camera's clips as the level moves along. Awake binds four bus events, and their handlers drive
 * everything else. At the game's start the board's dimensions go through FrameFor into Apply; a
 * resume after a failure tweens the size alone. The board is looked up afresh for each framing,
 * and without one both dimensions count as 0.
 */
#include "game/Game/CameraController.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"

namespace quorlin {
namespace {
constexpr const char* kBusSource = "CameraController";

LevelBoard* CurrentBoard() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->Board() : nullptr;
}
int Columns() {
    LevelBoard* board = CurrentBoard();
    return board ? board->ColMax() : 0;
}
int Rows() {
    LevelBoard* board = CurrentBoard();
    return board ? board->RowMax() : 0;
}
}  // namespace

float CameraController::SizeFor(int columns, bool bigLevel) {
    // Boards of up to three columns get the base size and the growth stops at six: 5 ordinary
    // columns give 6 + 2 * 0.8333 = 7.667.
    const int c = std::clamp(columns - 3, 0, 3);
    return kBaseSize + (bigLevel ? kSizeStepPerColumnBig : kSizeStepPerColumn) * static_cast<float>(c);
}

CameraController::Framing CameraController::FrameFor(int rows, int columns, bool bigLevel, float aspect) {
    // The carriage's walls stand half a cell outside the outer cells.
    const float halfHeight = static_cast<float>(rows) / 2.0f + kCarriageMargin;
    const float halfWidth = static_cast<float>(columns) / 2.0f + kCarriageMargin;
    float size = SizeFor(columns, bigLevel);
    // The free band is 0.65625 of the view's height, so half the carriage divided by that is the
    // least size. With 10 rows, 5.3 / 0.65625 = 8.08, which beats the 7.667 of 5 ordinary columns.
    size = std::max(size, halfHeight / (1.0f - kHudTopShare - kHudBottomShare));
    // OnGameStarted passes 0 when there is no camera; the check avoids that division and leaves
    // the width out.
    if (aspect > 0) size = std::max(size, halfWidth / aspect);
    // The band between the bars runs from -size * (1 - 2 bottom) to
    // size * (1 - 2 top); its middle is at size * (bottom - top) from the camera.
    return {size, size * (kHudTopShare - kHudBottomShare)};
}

void CameraController::Apply(const Framing& framing) {
    if (auto* camera = GetComponent<engine::Camera>()) camera->SetOrthographicSize(framing.size);
    engine::Vector3 at = GetTransform()->GetPosition();
    at.y = framing.centreY;
    GetTransform()->SetPosition(at);
}

void CameraController::Awake() {
    EventManager::BindListeners(
        kBusSource,
        {{EventName::GameStarted, this, &CameraController::OnGameStarted},
         {EventName::LevelSuccess, this, &CameraController::OnLevelSuccess},
         {EventName::LevelFailed, this, &CameraController::OnLevelFailed},
         {EventName::LevelResumeAfterFailed, this, &CameraController::OnLevelResumeAfterFailed}},
        {});
}

// The bus keeps the pairs under this string, so it must be the one Awake bound with.
void CameraController::OnDestroy() { EventManager::UnbindListeners(kBusSource); }

void CameraController::Play(const char* clip) {
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play(clip);
}

void CameraController::OnGameStarted() {
    GameManager* gm = GameManager::instance();
    const auto* camera = GetComponent<engine::Camera>();
    Apply(FrameFor(Rows(), Columns(), gm && gm->IsBigLevel(), camera ? camera->Aspect() : 0.0f));
    Play("LevelStart");
}

void CameraController::OnLevelSuccess() { Play("LevelEnd"); }

void CameraController::OnLevelFailed() { Play("LevelFail"); }

void CameraController::OnLevelResumeAfterFailed() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    // Back to the width rule of an ordinary board, as far as the carriage still fits.
    const float size = FrameFor(Rows(), Columns(), false, camera->Aspect()).size;
    // The tween's callbacks run after this handler has returned, so each tests the tracked camera
    // before using it.
    engine::Tracked<engine::Camera> cam(camera);
    engine::Tweens::To([cam] { return cam ? cam->GetOrthographicSize() : 0.0f; },
                       [cam](float v) {
                           if (cam) cam->SetOrthographicSize(v);
                       },
                       size, 0.5f)
        .SetTarget(camera);
}

}  // namespace quorlin
