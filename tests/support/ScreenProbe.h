#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/PointerEventData.h"
#include "engine/Transform.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenType.h"

namespace quorlin::test {

// Which screens are open, and presses on their buttons as the event system
// delivers them.
inline bool IsScreenOpen(ScreenType type) {
    for (BaseScreen* screen : engine::GameObject::FindObjectsOfType<BaseScreen>())
        if (screen->isScreenActive && screen->GetName() == std::string(ScreenTypeName(type))) return true;
    return false;
}

template <class T>
T* OpenScreen() {
    for (T* screen : engine::GameObject::FindObjectsOfType<T>())
        if (screen->isScreenActive) return screen;
    return nullptr;
}

inline engine::GameObject* PartOf(const engine::Component& owner, const std::string& path) {
    engine::Transform* t = owner.GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

// Down, up and click on the button of `object`; no frame passes.
inline void PressButton(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<NuboButton>();
    ASSERT_NE(button, nullptr) << object->GetName();
    engine::PointerEventData data;
    data.pointerPress = object;
    button->OnPointerDown(data);
    button->OnPointerUp(data);
    button->OnPointerClick(data);
}

}  // namespace quorlin::test
