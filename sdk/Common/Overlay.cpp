/*
 * Builds user interface trees as JSON in the engine's template format and then works on the built
 * objects by path. The part builders only return data, which Canvas gathers under one root;
 * nothing exists on screen until Build hands the tree to the engine. After that the caller keeps
 * the root pointer and passes it with a path to OnClick, SetText or SetActive. No state is held
 * here between calls.
 */
#include "sdk/Common/Overlay.h"

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace sdk {
namespace {
// Returns null for a null root as well as for a path that finds nothing, so callers need one test
// for both.
engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    engine::Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}
}  // namespace

namespace {
nlohmann::json FullRect() {
    // A braced list whose entries are all pairs led by a string becomes a JSON object, while {0,
    // 0} stays an array. Anchors from 0 to 1 with no size delta cover the whole parent.
    return {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}

// Raycasts are off so that the text of a button does not take the tap meant for the button under
// it.
nlohmann::json Text(const std::string& text, int fontSize, const std::string& color, bool bold) {
    return {{"type", "Text"},
            {"text", text},
            {"fontSize", fontSize},
            {"color", color},
            {"fontStyle", bold ? "Bold" : "Normal"},
            {"raycastTarget", false}};
}
}  // namespace

nlohmann::json Overlay::Canvas(const std::string& name, int sortingOrder, const nlohmann::json& children) {
    return {{"name", name},
            {"components",
             {FullRect(),
              {{"type", "Canvas"},
               {"renderMode", "ScreenSpaceOverlay"},
               {"sortingLayer", "Overlay"},
               {"sortingOrder", sortingOrder}},
              {{"type", "GraphicRaycaster"}}}},
            {"children", children}};
}

// Both anchors are the same point, so the size delta is the plain size: Label passes 1000 and 120
// and gets a box of just that size.
nlohmann::json Overlay::Rect(float anchorX, float anchorY, float x, float y, float width, float height) {
    return {{"type", "RectTransform"},
            {"anchorMin", {anchorX, anchorY}},
            {"anchorMax", {anchorX, anchorY}},
            {"anchoredPosition", {x, y}},
            {"sizeDelta", {width, height}}};
}

nlohmann::json Overlay::Fill(const std::string& name, const std::string& color) {
    return {{"name", name}, {"components", {FullRect(), {{"type", "Image"}, {"color", color}}}}};
}

nlohmann::json Overlay::Label(const std::string& name, const std::string& text, int fontSize, const std::string& color,
                              float x, float y, bool bold) {
    return {{"name", name}, {"components", {Rect(0.5f, 0.5f, x, y, 1000, 120), Text(text, fontSize, color, bold)}}};
}

nlohmann::json Overlay::Button(const std::string& name, const std::string& text, const std::string& sprite,
                               const std::string& color, const std::string& textColor, nlohmann::json rect) {
    // The label fills the button's rect, so it follows whatever size the caller gave in rect.
    const nlohmann::json label = {{"name", "Label"}, {"components", {FullRect(), Text(text, 48, textColor, true)}}};
    return {{"name", name},
            {"components",
             {std::move(rect), {{"type", "Image"}, {"sprite", sprite}, {"color", color}}, {{"type", "Button"}}}},
            {"children", {label}}};
}

engine::GameObject* Overlay::Build(const nlohmann::json& tree) {
    engine::GameObject* root = engine::Templates::Build(tree, nullptr, "SDK overlay");
    // With no parent and kept across loads, the overlay stays until someone destroys it; the
    // caller needs the returned pointer for that.
    engine::GameObject::DontDestroyOnLoad(root);
    return root;
}

engine::Event<>::Handle Overlay::OnClick(engine::GameObject* root, const std::string& path,
                                         std::function<void()> onClick) {
    engine::GameObject* child = Child(root, path);
    // The button must sit on the node at the path itself; a path to its "Label" child finds none.
    auto* button = child ? child->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("SDK overlay has no button at " + path);
        return {};
    }
    return button->OnClick().Subscribe(std::move(onClick));
}

void Overlay::SetText(engine::GameObject* root, const std::string& path, const std::string& text) {
    // The search goes below the node, so the path of a button made by Button reaches its label
    // text too.
    if (engine::GameObject* child = Child(root, path))
        if (auto* t = child->GetComponentInChildren<engine::Text>(true)) t->SetText(text);
}

void Overlay::SetActive(engine::GameObject* root, const std::string& path, bool active) {
    if (engine::GameObject* child = Child(root, path)) child->SetActive(active);
}

}  // namespace sdk
