#pragma once
#include <optional>
#include <string_view>

namespace quorlin {

// The game's scenes; each engine scene is named exactly after its value.
enum class SceneType : int {
    None = 0,
    Initial = 1,  // splash, consent and loading
    Menu = 2,
    Game = 3,
};

constexpr std::string_view SceneTypeName(SceneType type) {
    switch (type) {
        case SceneType::None: return "None";
        case SceneType::Initial: return "Initial";
        case SceneType::Menu: return "Menu";
        case SceneType::Game: return "Game";
    }
    return {};
}

constexpr std::optional<SceneType> ParseSceneType(std::string_view name) {
    for (SceneType t : {SceneType::None, SceneType::Initial, SceneType::Menu, SceneType::Game})
        if (SceneTypeName(t) == name) return t;
    return std::nullopt;
}

}  // namespace quorlin
