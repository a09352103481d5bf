#include "game/Game/CameraController.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Tween.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"

namespace quorlin {
namespace {
constexpr const char* kBusSource = "CameraController";

int Columns() {
    GameManager* gm = GameManager::instance();
    LevelBoard* board = gm ? gm->Board() : nullptr;
    return board ? board->ColMax() : 0;
}
}  // namespace

float CameraController::SizeFor(int columns, bool bigLevel) {
    const int c = std::clamp(columns - 3, 0, 3);
    return kBaseSize + (bigLevel ? kSizeStepPerColumnBig : kSizeStepPerColumn) * static_cast<float>(c);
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

void CameraController::OnDestroy() { EventManager::UnbindListeners(kBusSource); }

void CameraController::Play(const char* clip) {
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play(clip);
}

void CameraController::OnGameStarted() {
    GameManager* gm = GameManager::instance();
    if (auto* camera = GetComponent<engine::Camera>())
        camera->SetOrthographicSize(SizeFor(Columns(), gm && gm->IsBigLevel()));
    Play("LevelStart");
}

void CameraController::OnLevelSuccess() { Play("LevelEnd"); }

void CameraController::OnLevelFailed() { Play("LevelFail"); }

void CameraController::OnLevelResumeAfterFailed() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    // Back to the framing of an ordinary board, whatever its rows.
    engine::Tracked<engine::Camera> cam(camera);
    engine::Tweens::To([cam] { return cam ? cam->GetOrthographicSize() : 0.0f; },
                       [cam](float v) {
                           if (cam) cam->SetOrthographicSize(v);
                       },
                       SizeFor(Columns(), false), 0.5f)
        .SetTarget(camera);
}

}  // namespace quorlin
