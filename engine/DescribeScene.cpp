/*
 * Writes the loaded scenes, or one object's subtree, as indented text. Both public functions hand
 * their roots to Append, which adds one object's lines to a shared output string and then calls
 * itself for the children one level deeper.
 */
#include "engine/DescribeScene.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// The path of an object from its root, as Transform::Find reads it.
std::string PathOf(const GameObject& go) {
    std::string path = go.GetName();
    // Walks upwards and puts each parent's name in front, so the root ends up first.
    for (const Transform* t = go.GetTransform()->GetParent(); t; t = t->GetParent())
        path = t->GetGameObject()->GetName() + "/" + path;
    return path;
}

void Append(const GameObject& go, int depth, const DescribeOptions& options, std::string& out) {
    if (go.IsBeingDestroyed()) return;
    // Returning here also leaves out everything below the object, even children that are active
    // themselves.
    if (!go.ActiveSelf() && !options.Inactive) return;
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + "- " + (options.Paths ? PathOf(go) : go.GetName());
    // Can appear without the Inactive option too: DescribeObject may start at an active object
    // whose parent is inactive.
    if (!go.ActiveInHierarchy()) out += " (inactive)";
    if (go.GetLayer() != 0) out += " [layer " + LayerMask::LayerToName(go.GetLayer()) + "]";
    if (!go.CompareTag("Untagged")) out += " [tag " + go.GetTag() + "]";
    out += " " + go.GetTransform()->Describe() + "\n";
    // Starts at 1 because the transform is already described on the object's own line.
    for (size_t i = 1; i < go.ComponentCount(); ++i) {
        const Component* c = go.GetComponentAt(i);
        if (!c->IsEnabled()) continue;
        const std::string line = c->Describe();
        if (!line.empty()) out += indent + "    " + line + "\n";
    }
    for (Transform* t : go.GetTransform()->Children()) Append(*t->GetGameObject(), depth + 1, options, out);
}
}  // namespace

std::string DescribeObject(const GameObject& object, const DescribeOptions& options) {
    std::string out;
    Append(object, 0, options, out);
    return out;
}

std::string DescribeScene(const DescribeOptions& options) {
    std::string out;
    const Scene active = SceneManager::GetActiveScene();
    // Handles are collected from root objects, so a scene without roots gets no heading.
    std::vector<int> handles;
    for (GameObject* root : GameObject::AllRootObjects())
        if (std::find(handles.begin(), handles.end(), root->GetScene().handle) == handles.end())
            handles.push_back(root->GetScene().handle);
    // The active scene first, then the others (the kept objects).
    std::stable_partition(handles.begin(), handles.end(), [&](int h) { return h == active.handle; });
    for (int h : handles) {
        const Scene scene{h};
        out += "Scene \"" + scene.GetName() + "\"\n";
        for (GameObject* root : scene.GetRootGameObjects()) Append(*root, 0, options, out);
    }
    return out;
}

}  // namespace engine
