/*
 * Maps template type names to makers and component types back to names. Look-ups go through S(),
 * which adds the engine's own types on first use, while Register writes to the raw table. Create
 * makes a component from its name and hands it to the object together with its template data. The
 * two transform names bypass the table, because an object already has its transform.
 */
#include "engine/ComponentFactory.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/EngineComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct Entry {
    std::type_index type;
    ComponentFactory::Maker make;
};

struct State {
    std::map<std::string, Entry> byName;
    std::unordered_map<std::type_index, std::string> byType;
    bool builtIns = false;
};

State& Raw() { return StaticState<State>::Get(); }

State& S() {
    State& s = Raw();
    if (!s.builtIns) {
        // Set before the registration runs, so that a look-up made during it finds the flag up and
        // does not start the filling again.
        s.builtIns = true;
        RegisterEngineComponentTypes();
    }
    return s;
}
}  // namespace

void ComponentFactory::Register(const std::string& typeName, std::type_index type, Maker make) {
    if (typeName.empty() || !make) {
        Log::Error("ComponentFactory::Register: a type needs a name and a maker");
        return;
    }
    if (typeName == "Transform" || typeName == "RectTransform") {
        Log::Error("ComponentFactory::Register: \"" + typeName + "\" is built in");
        return;
    }
    // Registration happens while the table is being filled with the
    // engine's types too, so it must not trigger that filling itself.
    State& s = Raw();
    // Without this, a name moved from one type to another would leave the old type still reporting
    // that name, and saving such a component would name the wrong type.
    if (auto old = s.byName.find(typeName); old != s.byName.end()) s.byType.erase(old->second.type);
    s.byName.insert_or_assign(typeName, Entry{type, std::move(make)});
    s.byType.insert_or_assign(type, typeName);
}

bool ComponentFactory::IsRegistered(const std::string& typeName) {
    return typeName == "Transform" || typeName == "RectTransform" || S().byName.count(typeName) > 0;
}

std::string ComponentFactory::TypeNameOf(const Component& component) {
    // The rect transform is tested first, since the plain Transform test would match it as well.
    if (dynamic_cast<const RectTransform*>(&component)) return "RectTransform";
    if (dynamic_cast<const Transform*>(&component)) return "Transform";
    State& s = S();
    // The match is on the exact dynamic type: a class derived from a registered one has no name
    // here until it is registered itself.
    auto it = s.byType.find(std::type_index(typeid(component)));
    return it == s.byType.end() ? std::string() : it->second;
}

std::vector<std::string> ComponentFactory::RegisteredTypes() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : S().byName) out.push_back(name);
    return out;
}

Component* ComponentFactory::Create(GameObject& object, const std::string& typeName, const nlohmann::json& data) {
    if (typeName == "Transform" || typeName == "RectTransform") {
        Transform* t = object.GetTransform();
        if (typeName == "RectTransform" && !object.GetRectTransform()) {
            Log::Error("ComponentFactory: \"" + object.GetName() +
                       "\" was made without a RectTransform; create it with CreateWithRect");
            return nullptr;
        }
        try {
            // A throwing read is logged and the transform is still returned, keeping whatever was
            // read before the exception.
            t->Deserialize(data);
        } catch (const std::exception& e) {
            Log::Exception(e, "reading the transform of \"" + object.GetName() + "\"");
        }
        return t;
    }
    State& s = S();
    auto it = s.byName.find(typeName);
    if (it == s.byName.end()) {
        Log::Error("ComponentFactory: unknown component type \"" + typeName + "\" on \"" + object.GetName() + "\"");
        return nullptr;
    }
    std::unique_ptr<Component> c;
    try {
        // A maker that throws leaves the object without a new component.
        c = it->second.make();
    } catch (const std::exception& e) {
        Log::Exception(e, "making a \"" + typeName + "\"");
        return nullptr;
    }
    // The object takes ownership, and gets the data along with the component so that the fields
    // can be read before Awake.
    return object.Attach(std::move(c), &data);
}

}  // namespace engine
