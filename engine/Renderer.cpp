/*
 * Keeps a component's materials in numbered slots, with a parallel flag per slot that tells a
 * private copy from a shared asset. GetMaterial turns a shared slot into a copy, the setters turn
 * it back, and Deserialize and Serialize carry the difference through JSON. Both lists must keep
 * the same length, because a slot number checked against the materials also indexes the flags.
 */
#include "engine/Renderer.h"

#include <nlohmann/json.hpp>

#include "engine/ChangeCounter.h"
#include "engine/Log.h"
#include "engine/SortingLayer.h"
#include "engine/TemplateFields.h"

namespace engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial(size_t slot) const {
    return slot < _materials.size() ? _materials[slot] : nullptr;
}

// Grows both lists on demand: setting slot 2 on an empty renderer leaves slots 0 and 1 null. The
// cleared flag makes the next GetMaterial clone again instead of changing the shared asset.
void Renderer::SetSharedMaterial(size_t slot, std::shared_ptr<Material> material) {
    if (slot >= _materials.size()) {
        _materials.resize(slot + 1);
        _own.resize(slot + 1, false);
    }
    _materials[slot] = std::move(material);
    _own[slot] = false;
    ChangeCounter::VisibleChanged();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _own.assign(_materials.size(), false);
    ChangeCounter::VisibleChanged();
}

Material* Renderer::GetMaterial(size_t slot) {
    if (slot >= _materials.size() || !_materials[slot]) {
        Log::Error(std::string(TypeName()) + " on \"" + GetName() + "\" has no material in slot " +
                   std::to_string(slot));
        return nullptr;
    }
    // Cloned once per assigned material: later calls return the same copy, and so does
    // GetSharedMaterial from then on. The slot owns what the raw pointer refers to.
    if (!_own[slot]) {
        _materials[slot] = _materials[slot]->Clone();
        _own[slot] = true;
    }
    return _materials[slot].get();
}

void Renderer::SetSortingLayerName(const std::string& layer) {
    if (!SortingLayer::Exists(layer)) {
        Log::Error(std::string(TypeName()) + " on \"" + GetName() + "\": unknown sorting layer \"" + layer + "\"");
        return;
    }
    ChangeCounter::Assign(_sortingLayer, layer);
}

void Renderer::Deserialize(const nlohmann::json& data) {
    const char* context = TypeName();
    if (data.contains("materials")) {
        if (!data["materials"].is_array()) {
            Log::Error(std::string(context) + ": \"materials\" must be a list");
        } else {
            std::vector<std::shared_ptr<Material>> list;
            std::vector<bool> own;
            for (const auto& m : data["materials"]) {
                // A material written out in the template belongs to this renderer alone.
                own.push_back(m.is_object());
                if (m.is_string()) {
                    list.push_back(Material::Find(m.get<std::string>()));
                } else if (m.is_object()) {
                    list.push_back(Material::FromJson(m, "Material"));
                } else {
                    Log::Error(std::string(context) + ": a material must be a name or an object");
                    // A bad entry still takes up a slot, so the entries after it keep their listed
                    // positions.
                    list.push_back(nullptr);
                }
            }
            SetSharedMaterials(std::move(list));
            // Must follow SetSharedMaterials, which clears every flag; otherwise an inline
            // material would be cloned again and saved by name only.
            _own = std::move(own);
        }
    }
    if (data.contains("sortingLayer"))
        SetSortingLayerName(TemplateFields::String(data, "sortingLayer", "Default", context));
    _sortingOrder = TemplateFields::Int(data, "sortingOrder", _sortingOrder, context);
}

void Renderer::Serialize(nlohmann::json& out) const {
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (!_materials[i]) {
            list.push_back(nullptr);
        } else if (_own[i]) {
            // A private copy may differ from the asset of its name, so it is written in full.
            list.push_back(_materials[i]->ToJson());
        } else {
            list.push_back(_materials[i]->GetName());
        }
    }
    if (!list.empty()) out["materials"] = std::move(list);
    out["sortingLayer"] = _sortingLayer;
    out["sortingOrder"] = _sortingOrder;
}

// A disabled renderer with "Glow" in slot 0 and nothing in slot 1 gives "hidden materials Glow,-".
std::string Renderer::Describe() const {
    std::string text = IsVisible() ? "" : "hidden ";
    for (size_t i = 0; i < _materials.size(); ++i) {
        text += i == 0 ? "materials " : ",";
        text += _materials[i] ? _materials[i]->GetName() : "-";
    }
    return text;
}

}  // namespace engine
