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
engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    engine::Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}
}  // namespace

engine::GameObject* Overlay::Build(const nlohmann::json& tree) {
    engine::GameObject* root = engine::Templates::Build(tree, nullptr, "SDK overlay");
    engine::GameObject::DontDestroyOnLoad(root);
    return root;
}

engine::Event<>::Handle Overlay::OnClick(engine::GameObject* root, const std::string& path,
                                         std::function<void()> onClick) {
    engine::GameObject* child = Child(root, path);
    auto* button = child ? child->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("SDK overlay has no button at " + path);
        return {};
    }
    return button->OnClick().Subscribe(std::move(onClick));
}

void Overlay::SetText(engine::GameObject* root, const std::string& path, const std::string& text) {
    if (engine::GameObject* child = Child(root, path))
        if (auto* t = child->GetComponentInChildren<engine::Text>(true)) t->SetText(text);
}

void Overlay::SetActive(engine::GameObject* root, const std::string& path, bool active) {
    if (engine::GameObject* child = Child(root, path)) child->SetActive(active);
}

}  // namespace sdk
