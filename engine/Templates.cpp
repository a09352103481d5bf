/*
 * Builds trees of game objects from JSON, writes live trees back in the same format, and copies an
 * object by doing both. Instantiate loads and parses a resource; Build holds activation back while
 * BuildNode creates a node, then its components, then its children by recursion. Bad input is
 * logged and then skipped or replaced, and the path of names from the root is carried down so that
 * a message can tell where in the tree it belongs.
 */
#include "engine/Templates.h"

#include <nlohmann/json.hpp>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {

// Looks ahead in the component list, because BuildNode must choose between CreateWithRect and
// Create before it reads any component.
bool HasRectTransform(const nlohmann::json& node) {
    if (!node.contains("components") || !node["components"].is_array()) return false;
    for (const auto& c : node["components"])
        if (c.is_object() && c.contains("type") && c["type"] == "RectTransform") return true;
    return false;
}

// "Screens/Shop" gives "Shop"; a path without a slash is returned whole.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Builds one node; the caller has suspended activation.
static GameObject* BuildNode(const nlohmann::json& node, Transform* parent, const std::string& source,
                             const std::string& where) {
    // Until the name has been read only the parent's path is known, so an error in the name itself
    // is reported against that. ctx below includes this node: for child Buy of root Shop, here is
    // "Shop/Buy".
    const std::string context = source + " at \"" + where + "\"";
    const std::string name = TemplateFields::String(node, "name", "GameObject", context.c_str());
    GameObject* go =
        HasRectTransform(node) ? GameObject::CreateWithRect(name, parent) : GameObject::Create(name, parent);
    const std::string here = where.empty() ? name : where + "/" + name;
    const std::string ctx = source + " at \"" + here + "\"";

    go->SetActive(TemplateFields::Bool(node, "active", true, ctx.c_str()));
    go->SetTag(TemplateFields::String(node, "tag", "Untagged", ctx.c_str()));
    if (node.contains("layer")) {
        const auto& layer = node["layer"];
        if (layer.is_string()) {
            const int l = LayerMask::NameToLayer(layer.get<std::string>());
            // An unknown name leaves the layer the object was created with.
            if (l < 0)
                Log::Error(ctx + ": unknown layer \"" + layer.get<std::string>() + "\"");
            else
                go->SetLayer(l);
        } else if (layer.is_number_integer()) {
            go->SetLayer(layer.get<int>());
        } else {
            Log::Error(ctx + ": \"layer\" is neither a layer name nor a number");
        }
    }

    if (node.contains("components")) {
        const auto& comps = node["components"];
        if (!comps.is_array()) {
            Log::Error(ctx + ": \"components\" is not a list");
        } else {
            for (const auto& entry : comps) {
                if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                    Log::Error(ctx + ": a component entry has no \"type\"");
                    continue;
                }
                // The whole entry is passed on, as the component's fields sit beside "type" in the
                // same object.
                ComponentFactory::Create(*go, entry["type"].get<std::string>(), entry);
            }
        }
    }

    if (node.contains("children")) {
        const auto& kids = node["children"];
        if (!kids.is_array()) {
            Log::Error(ctx + ": \"children\" is not a list");
        } else {
            for (const auto& child : kids) {
                if (!child.is_object()) {
                    Log::Error(ctx + ": a child is not an object");
                    continue;
                }
                // Children come after the components of this node, so a component that names a
                // child by path cannot find it yet while its own fields are read.
                BuildNode(child, go->GetTransform(), source, here);
            }
        }
    }
    return go;
}

GameObject* Templates::Build(const nlohmann::json& tree, Transform* parent, const std::string& source) {
    if (!tree.is_object()) {
        Log::Error("Templates: " + source + " is not a JSON object; made an empty object");
        return GameObject::Create("GameObject", parent);
    }
    // Needs the matching ResumeActivation below. The catch is there so that an exception during
    // the build does not skip it and leave activation suspended.
    GameObject::SuspendActivation();
    GameObject* root = nullptr;
    try {
        root = BuildNode(tree, parent, source, "");
    } catch (const std::exception& e) {
        Log::Exception(e, "building " + source);
    }
    // root is still null if BuildNode threw; the return below then supplies an empty object, so
    // the caller does not get null.
    GameObject::ResumeActivation(root);
    return root ? root : GameObject::Create("GameObject", parent);
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Templates: template \"" + path + "\" not found; made an empty object");
        return GameObject::Create(BaseName(path), parent);
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    nlohmann::json tree = nlohmann::json::parse(*text, nullptr, false);
    if (tree.is_discarded()) {
        Log::Error("Templates: template \"" + path + "\" is not valid JSON; made an empty object");
        return GameObject::Create(BaseName(path), parent);
    }
    // Build makes the same test, but its empty object would be called "GameObject" and not be
    // named after the path.
    if (!tree.is_object()) {
        Log::Error("Templates: template \"" + path + "\" is not a JSON object; made an empty object");
        return GameObject::Create(BaseName(path), parent);
    }
    return Build(tree, parent, "template \"" + path + "\"");
}

nlohmann::json Templates::Serialize(const GameObject& object) {
    nlohmann::json node = nlohmann::json::object();
    node["name"] = object.GetName();
    node["active"] = object.ActiveSelf();
    // A layer without a name is written as its number; BuildNode accepts both forms.
    const std::string layer = LayerMask::LayerToName(object.GetLayer());
    if (layer.empty())
        node["layer"] = object.GetLayer();
    else
        node["layer"] = layer;
    node["tag"] = object.GetTag();
    nlohmann::json comps = nlohmann::json::array();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* c = object.GetComponentAt(i);
        const std::string type = ComponentFactory::TypeNameOf(*c);
        if (type.empty()) {
            Log::Warning("Templates: a component on \"" + object.GetName() +
                         "\" has no registered type name and is left out");
            continue;
        }
        nlohmann::json entry = nlohmann::json::object();
        entry["type"] = type;
        c->Serialize(entry);
        entry["type"] = type;  // a component cannot rename itself
        if (!c->IsEnabled()) entry["enabled"] = false;
        comps.push_back(std::move(entry));
    }
    node["components"] = std::move(comps);
    nlohmann::json kids = nlohmann::json::array();
    // Objects already being destroyed are left out, so a clone does not bring them back.
    for (Transform* t : object.GetTransform()->Children())
        if (!t->GetGameObject()->IsBeingDestroyed()) kids.push_back(Serialize(*t->GetGameObject()));
    node["children"] = std::move(kids);
    return node;
}

GameObject* Templates::Clone(const GameObject& original, Transform* parent) {
    // The copy holds only what Serialize writes. Listeners on a Text or Toggle, the clear count of
    // a TrailRenderer and components without a registered type name are not carried over.
    return Build(Serialize(original), parent, "clone of \"" + original.GetName() + "\"");
}

}  // namespace engine
