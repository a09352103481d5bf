/*
 * Shows an animated hand over a world position on a canvas, together with the objects listed in
 * its template. Deserialize stores child paths, Awake claims the single instance and hides
 * everything, and EnableHand, UpdateHand and DisableHand then drive it. The hand is placed by
 * turning the camera's viewport point into canvas units.
 */
#include "game/Game/GenericTutorialManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"

namespace quorlin {
namespace {

struct State {
    engine::Tracked<GenericTutorialManager> instance;
};
State& S() { return engine::StaticState<State>::Get(); }

// The height of a root canvas in its own units: the reference space grown on
// one axis to the screen's aspect (the canvas's own rule).
float CanvasHeight() {
    // The smaller of the two screen-to-reference ratios is the scale. For a reference of 1000 by
    // 2000, a 1000 by 3000 screen gives min(1, 1.5) = 1 and a height of 3000; a 1000 by 1000
    // screen gives 0.5 and 2000. A screen without a size would divide by zero, hence the early
    // return.
    const engine::Vector2 screen = engine::Screen::Size();
    const engine::Vector2 ref = engine::RectTransform::ReferenceResolution;
    if (screen.x <= 0 || screen.y <= 0) return ref.y;
    return screen.y / std::min(screen.x / ref.x, screen.y / ref.y);
}

}  // namespace

GenericTutorialManager* GenericTutorialManager::Instance() { return S().instance.Get(); }

const char* GenericTutorialManager::AnimationOf(GridTutorialActionType actionType) {
    switch (actionType) {
        case GridTutorialActionType::Tap: return "GenericTutorialTap";
        case GridTutorialActionType::LeftSwipe: return "GenericTutorialSwipeLeft";
        case GridTutorialActionType::RightSwipe: return "GenericTutorialSwipeRight";
        case GridTutorialActionType::UpSwipe: return "GenericTutorialSwipeUp";
        case GridTutorialActionType::DownSwipe: return "GenericTutorialSwipeDown";
    }
    // Reached only by a value outside the enumerators, which is shown as a tap.
    return "GenericTutorialTap";
}

void GenericTutorialManager::Deserialize(const nlohmann::json& data) {
    _handPath = engine::TemplateFields::String(data, "hand", _handPath, "GenericTutorialManager");
    // Forgets the hand found under the old path, so that hand() searches again with the new one.
    _hand = {};
    _disableObjectPaths.clear();
    if (data.contains("disableObjects") && data["disableObjects"].is_array())
        for (const auto& path : data["disableObjects"])
            if (path.is_string()) _disableObjectPaths.push_back(path.get<std::string>());
}

void GenericTutorialManager::Awake() {
    // A second instance returns before touching the shared pointer, so the first one stays in
    // charge.
    if (S().instance && S().instance.Get() != this) {
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    S().instance = this;
    SetShown(false);
}

void GenericTutorialManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the instance that remains.
    if (S().instance.Get() == this) S().instance = {};
}

// Searches only while no hand is held; a failed search is repeated on the next call. Returns null
// if the path leads nowhere.
engine::GameObject* GenericTutorialManager::hand() const {
    if (!_hand) {
        engine::Transform* t = GetTransform()->Find(_handPath);
        _hand = t ? t->GetGameObject() : nullptr;
    }
    return _hand.Get();
}

// Despite their name, the "disableObjects" are switched on with the hand and off with it. Paths
// that match no child are skipped.
void GenericTutorialManager::SetShown(bool shown) {
    for (const std::string& path : _disableObjectPaths)
        if (engine::Transform* t = GetTransform()->Find(path)) t->GetGameObject()->SetActive(shown);
    if (engine::GameObject* h = hand()) h->SetActive(shown);
}

void GenericTutorialManager::EnableHand(engine::Vector3 pos, GridTutorialActionType actionType) {
    SetShown(true);
    UpdateHand(pos, actionType);
}

// Moves and animates the hand but does not show it; that is EnableHand's part.
void GenericTutorialManager::UpdateHand(engine::Vector3 pos, GridTutorialActionType actionType) {
    engine::GameObject* h = hand();
    engine::Camera* camera = engine::Camera::Main();
    if (!h || !camera) {
        engine::Log::Warning("GenericTutorialManager: no hand or no main camera; the hand is not placed");
        return;
    }
    const engine::Vector3 view = camera->WorldToViewportPoint(pos);
    const engine::Vector2 screen = engine::Screen::Size();
    const float height = CanvasHeight();
    // Height over width, so height / aspect is the canvas width. On a 1000 by 2000 screen with a
    // canvas height of 2000, the aspect is 2 and the width 1000, and a viewport point of (0.5,
    // 0.25) lands at (500, 500).
    const float aspect = screen.x > 0 ? screen.y / screen.x : 1.0f;
    if (engine::RectTransform* rt = h->GetRectTransform())
        rt->SetAnchoredPosition({view.x * height / aspect, view.y * height});
    // Followed every frame, the hand keeps the clip it plays instead of
    // starting it over.
    if (auto* animator = h->GetComponent<engine::Animator>(); animator && !animator->IsInState(AnimationOf(actionType)))
        animator->Play(AnimationOf(actionType));
}

void GenericTutorialManager::DisableHand() { SetShown(false); }

}  // namespace quorlin
