#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Knows component types by the names templates use ("Image", "Button", a game
// behaviour's class name). The engine's own types are registered when the
// factory is first used (EngineComponentTypes.cpp lists them); the game
// registers its types from its start-up hooks:
//
//   engine::ComponentFactory::Register<quorlin::SeatView>("SeatView");
//
// Registering a name again replaces the earlier entry.
class ComponentFactory {
public:
    using Maker = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register(const std::string& typeName) {
        Register(typeName, std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); });
    }
    static void Register(const std::string& typeName, std::type_index type, Maker make);

    static bool IsRegistered(const std::string& typeName);
    // The registered name of a component's type; "" when it has none.
    static std::string TypeNameOf(const Component& component);
    static std::vector<std::string> RegisteredTypes();  // sorted

    // Adds a component of the named type to the object and reads `data` (its
    // template entry) into it before its Awake. "Transform" and
    // "RectTransform" read into the object's own transform. An unknown type
    // is a logged error and null.
    static Component* Create(GameObject& object, const std::string& typeName, const nlohmann::json& data);
};

}  // namespace engine
