#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;

// Templates (prefabs): JSON object trees among the built-in resources,
//   {"name": "Shop", "active": true, "layer": "UI", "tag": "Untagged",
//    "components": [{"type": "RectTransform", ...}, {"type": "Image", ...}],
//    "children": [ ...the same shape... ]}
// built through the ComponentFactory. Every field is optional. The whole tree
// is built and every component's fields are read before any Awake runs.
//
// A template that cannot be read (missing, not JSON, not an object) is a
// logged error and an empty object named after the path; an unknown
// component type or a bad field is a logged error and is skipped.
class Templates {
public:
    // Builds the template at a resource path ("Screens/Shop") under `parent`.
    // Never null.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // Builds a tree from JSON already in memory. `source` names it in errors.
    static GameObject* Build(const nlohmann::json& tree, Transform* parent = nullptr,
                             const std::string& source = "template");
    // The tree of a live object in the template format.
    static nlohmann::json Serialize(const GameObject& object);
    // A copy of a live object (through its serialized form), under `parent`.
    static GameObject* Clone(const GameObject& original, Transform* parent = nullptr);
};

}  // namespace engine
