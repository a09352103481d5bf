/*
 * Holds each material's named colours and numbers, and two program-wide tables: shared materials
 * by name and property ids by name. Find looks in the shared table first, loads and parses the
 * asset on a miss, and stores whatever came of it. Later edits go through StoreProperty, which
 * reports visible changes, while construction, cloning and the extra properties in FromJson fill
 * the maps directly.
 */
#include "engine/Material.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/ChangeCounter.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {
// An id is the index of its name in names, so ids and names must grow together and names must keep
// their order.
struct State {
    std::map<std::string, std::shared_ptr<Material>> shared;
    std::map<std::string, int> ids;
    std::vector<std::string> names;
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

Material::Material(std::string name, Color color) : _name(std::move(name)) { _colors["_Color"] = color; }

// The copy is a new object with its own instance id and is not entered in the shared table.
// Assigning the maps replaces the white that the constructor stored.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(_name);
    copy->_colors = _colors;
    copy->_floats = _floats;
    return copy;
}

int Material::PropertyToID(const std::string& name) {
    auto& s = S();
    // The size before the insertion becomes the id: the first name gets 0, the second 1. A known
    // name keeps its id and is not pushed again.
    auto [it, added] = s.ids.try_emplace(name, static_cast<int>(s.names.size()));
    if (added) s.names.push_back(name);
    return it->second;
}

const std::string& Material::IDToProperty(int id) {
    // Static, so the returned reference outlives the call. A reference into names lasts only until
    // PropertyToID adds a name, which may move the strings.
    static const std::string none;
    auto& names = S().names;
    if (id < 0 || static_cast<size_t>(id) >= names.size()) {
        Log::Error("Unknown material property id " + std::to_string(id));
        return none;
    }
    return names[static_cast<size_t>(id)];
}

namespace {
// A property set to what it already holds changes nothing that is drawn.
template <class Map, class Value>
void StoreProperty(Map& properties, const std::string& property, Value value) {
    // An existing value is left untouched here, so Assign can still compare old with new. A first
    // set counts as a change even when it equals the getter's default.
    const auto [at, added] = properties.try_emplace(property, value);
    if (added)
        ChangeCounter::VisibleChanged();
    else
        ChangeCounter::Assign(at->second, value);
}
}  // namespace

void Material::SetColor(const std::string& property, Color color) { StoreProperty(_colors, property, color); }

Color Material::GetColor(const std::string& property) const {
    auto it = _colors.find(property);
    return it == _colors.end() ? Color::White() : it->second;
}

void Material::SetFloat(const std::string& property, float value) { StoreProperty(_floats, property, value); }

float Material::GetFloat(const std::string& property) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? 0.0f : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return _colors.contains(property) || _floats.contains(property);
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& json, const std::string& fallbackName) {
    auto m = std::make_shared<Material>(fallbackName);
    if (!json.is_object()) {
        Log::Error("Material \"" + fallbackName + "\" is not a JSON object");
        return m;
    }
    const char* context = "Material";
    m->_name = TemplateFields::String(json, "name", fallbackName, context);
    m->SetColor(TemplateFields::Colour(json, "color", Color::White(), context));
    if (json.contains("colors") && json["colors"].is_object()) {
        for (const auto& [key, value] : json["colors"].items()) {
            Color c;
            if (TemplateFields::ParseColor(value, c)) {
                // This runs after "color" was read, so a "_Color" entry here overrides it. A
                // malformed entry is skipped and the others still load.
                m->_colors[key] = c;
            } else {
                Log::Error("Material \"" + m->_name + "\": colour \"" + key + "\" is malformed");
            }
        }
    }
    if (json.contains("floats") && json["floats"].is_object()) {
        for (const auto& [key, value] : json["floats"].items()) {
            if (value.is_number()) {
                m->_floats[key] = value.get<float>();
            } else {
                Log::Error("Material \"" + m->_name + "\": number \"" + key + "\" is malformed");
            }
        }
    }
    return m;
}

nlohmann::json Material::ToJson() const {
    nlohmann::json out = {{"name", _name}, {"color", TemplateFields::Write(GetColor())}};
    nlohmann::json colors = nlohmann::json::object();
    // The main colour is already written as "color" and is not repeated among the others.
    for (const auto& [key, c] : _colors)
        if (key != "_Color") colors[key] = TemplateFields::Write(c);
    if (!colors.empty()) out["colors"] = std::move(colors);
    if (!_floats.empty()) out["floats"] = _floats;
    return out;
}

std::shared_ptr<Material> Material::Find(const std::string& name) {
    auto& shared = S().shared;
    if (auto it = shared.find(name); it != shared.end()) return it->second;
    std::shared_ptr<Material> m;
    const std::string path = "Materials/" + name;
    if (auto text = Resources::LoadText(path)) {
        // With exceptions turned off, a syntax error yields a discarded value instead of throwing.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded()) {
            Log::Error("Material \"" + path + "\" is not valid JSON");
        } else {
            m = FromJson(json, name);
            // The requested name replaces any "name" in the asset, so the material's name agrees
            // with its key in the table.
            m->_name = name;
        }
    } else {
        Log::Error("Material \"" + name + "\" not found");
    }
    // The plain fallback is stored too, so a missing or unparsable asset is not loaded and logged
    // again on the next call.
    if (!m) m = std::make_shared<Material>(name);
    shared[name] = m;
    return m;
}

void Material::Register(std::shared_ptr<Material> material) {
    if (!material) return;
    // The key is read before the assignment empties the pointer, since std::move alone moves
    // nothing. An earlier material of that name is replaced in the table, but its other holders
    // keep it.
    S().shared[material->GetName()] = std::move(material);
}

}  // namespace engine
