#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace quorlin::tournament_ui {

// The tournament screens find their parts by child path, as their
// templates name them; a missing part is simply not shown.
template <class T>
T* Find(const engine::Component& owner, const std::string& path) {
    engine::Transform* t = path == "." ? owner.GetTransform() : owner.GetTransform()->Find(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

inline engine::GameObject* FindObject(const engine::Component& owner, const std::string& path) {
    engine::Transform* t = owner.GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

inline void Show(const engine::Component& owner, const std::string& path, bool shown) {
    if (engine::GameObject* o = FindObject(owner, path)) o->SetActive(shown);
}

inline void SetLabel(const engine::Component& owner, const std::string& path, const std::string& text) {
    if (auto* label = Find<engine::Text>(owner, path)) label->SetText(text);
}

// The button's click runs `action` alone; no button, nothing to bind.
template <class Button>
void BindButton(const engine::Component& owner, const std::string& path, std::function<void()> action) {
    if (auto* button = Find<Button>(owner, path)) {
        button->ClearListeners();
        button->AddListener(std::move(action));
    }
}

}  // namespace quorlin::tournament_ui
