#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A value naming one loaded (or once loaded) scene. A default Scene is
// invalid. Scenes come from SceneManager.
struct Scene {
    int handle = 0;

    bool IsValid() const;
    bool IsLoaded() const;
    std::string GetName() const;
    // The place of the scene in the registered list; -1 for scenes that are
    // not registered (the start-up scene, "DontDestroyOnLoad").
    int GetBuildIndex() const;
    // Root objects in creation (sibling) order.
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene&) const = default;
};

}  // namespace engine
