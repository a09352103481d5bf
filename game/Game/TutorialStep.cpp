/*
 * Reads a tutorial step from its template and, while the step is shown in its own level, limits
 * which board cells accept taps and keeps the hand pointer on one cell. Show subscribes to the
 * event bus and posts the cells, Update drives the pointer every frame, and a started move leads
 * through Close to Hide. The flags _listening and _pointing record what the step has taken, so
 * Hide and OnDestroy can both run, in either order, and give each thing back once.
 */
#include "game/Game/TutorialStep.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameManager.h"
#include "game/Game/GenericTutorialManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Tile.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
constexpr float kCloseDelay = 0.1f;
}  // namespace

void TutorialStep::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    index = F::Int(data, "index", index, "TutorialStep");
    level = F::Int(data, "level", level, "TutorialStep");
    autoAdvanceTime = F::Float(data, "autoAdvanceTime", autoAdvanceTime, "TutorialStep");
    const int advance = F::Int(data, "advanceType", static_cast<int>(advanceType), "TutorialStep");
    // The number is checked before the cast because the enum covers 0 to 5 only. A 6 or a -1 is
    // logged and the field keeps the value it had, which is Auto on a fresh step.
    if (advance >= 0 && advance <= static_cast<int>(TutorialAdvanceType::Auto))
        advanceType = static_cast<TutorialAdvanceType>(advance);
    else
        engine::Log::Error("TutorialStep: unknown advanceType " + std::to_string(advance) + "; the step is Auto");
    _panelPath = F::String(data, "correspondingPanel", _panelPath, "TutorialStep");
    _handPath = F::String(data, "hand", _handPath, "TutorialStep");
    auto names = [&data](const char* key) {
        // A missing key or a value that is not an array gives an empty list, and entries that are
        // not strings are dropped without a log.
        std::vector<std::string> out;
        if (data.contains(key) && data[key].is_array())
            for (const auto& n : data[key])
                if (n.is_string()) out.push_back(n.get<std::string>());
        return out;
    };
    customStartAction = names("customStartAction");
    customEndAction = names("customEndAction");
    // Cleared first so that a second read does not append to the cells of the first. An entry
    // counts only as a pair of integers: [2, 3] is kept, [2] and [2, 3.5] are skipped.
    enabledTiles.clear();
    if (data.contains("enabledTiles") && data["enabledTiles"].is_array())
        for (const auto& cell : data["enabledTiles"])
            if (cell.is_array() && cell.size() == 2 && cell[0].is_number_integer() && cell[1].is_number_integer())
                enabledTiles.push_back({cell[0].get<int>(), cell[1].get<int>()});
    handCell.reset();
    if (data.contains("handCell")) {
        const auto& cell = data["handCell"];
        if (cell.is_array() && cell.size() == 2 && cell[0].is_number_integer() && cell[1].is_number_integer())
            handCell = Level::GridPos{cell[0].get<int>(), cell[1].get<int>()};
        else
            engine::Log::Error("TutorialStep: handCell must be [row, column]; the step points at nothing");
    }
}

engine::GameObject* TutorialStep::correspondingPanel() const {
    engine::Transform* t = GetTransform()->Find(_panelPath);
    return t ? t->GetGameObject() : nullptr;
}

engine::Transform* TutorialStep::handTransform() const { return GetTransform()->Find(_handPath); }

void TutorialStep::Show() {
    GetGameObject()->SetActive(true);
    // In another level the step only becomes visible. It adds no listener and posts no cells, and
    // with _listening false Update leaves the hand alone.
    if (level != LevelHelper::GetLevelIndex()) return;
    // Show may run again while the step is up: the flag keeps each listener to one subscription,
    // but the cells are posted every time.
    if (!_listening) {
        EventManager::AddListener(EventName::MoveStarted, this, &TutorialStep::Close);
        EventManager::AddListener(EventName::GameStarted, this, &TutorialStep::OnGameStarted);
        _listening = true;
    }
    EventManager::TriggerEvent(EventName::EnableSpecificBoardTiles, enabledTiles);
}

// Posted again whatever the cells: an empty list blocks every cell, and the
// controller hears it only from the level's start on.
void TutorialStep::OnGameStarted() { EventManager::TriggerEvent(EventName::EnableSpecificBoardTiles, enabledTiles); }

void TutorialStep::Close() {
    // The step may be destroyed before the delay is over, so the callback holds a tracked handle
    // instead of a bare pointer and does nothing once that is null.
    engine::Tracked<TutorialStep> self(this);
    engine::Tweens::DelayedCall(kCloseDelay, [self] {
        if (TutorialStep* step = self.Get()) step->Hide();
    }).SetTarget(this);
}

void TutorialStep::Hide() {
    // Clearing _listening also stops Update, which could otherwise enable the hand again after it
    // is released.
    RemoveListeners();
    ReleaseHand();
    GetGameObject()->SetActive(false);
}

void TutorialStep::OnDestroy() {
    RemoveListeners();
    ReleaseHand();
}

// Each frame while shown in its own level (while it listens): the board
// slides in after the scene starts, and the cell may not exist until the
// level is built.
void TutorialStep::Update() {
    if (!handCell || !_listening) return;
    GenericTutorialManager* hand = GenericTutorialManager::Instance();
    GameManager* gm = GameManager::instance();
    LevelBoard* board = gm ? gm->Board() : nullptr;
    Tile* tile = board ? board->TileAt(*handCell) : nullptr;
    if (!hand || !tile) return;
    // The first frame that finds both the hand and the tile enables the pointer, and later frames
    // only move it to the tile's current position.
    if (!_pointing) {
        hand->EnableHand(tile->GetTransform()->GetPosition(), GridTutorialActionType::Tap);
        _pointing = true;
    } else {
        hand->UpdateHand(tile->GetTransform()->GetPosition(), GridTutorialActionType::Tap);
    }
}

void TutorialStep::ReleaseHand() {
    // The hand is shared, so only the step that enabled it may disable it. A step without a
    // handCell never sets the flag and leaves another step's pointer in place.
    if (!_pointing) return;
    _pointing = false;
    if (GenericTutorialManager* hand = GenericTutorialManager::Instance()) hand->DisableHand();
}

void TutorialStep::RemoveListeners() {
    if (!_listening) return;
    EventManager::RemoveListener(EventName::MoveStarted, this, &TutorialStep::Close);
    EventManager::RemoveListener(EventName::GameStarted, this, &TutorialStep::OnGameStarted);
    _listening = false;
}

void TutorialStep::OpenCorrespondingPanel() {
    if (engine::GameObject* panel = correspondingPanel()) panel->SetActive(true);
}

void TutorialStep::CloseCorrespondingPanel() {
    if (engine::GameObject* panel = correspondingPanel()) panel->SetActive(false);
}

}  // namespace quorlin
