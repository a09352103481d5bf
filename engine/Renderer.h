#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ChangeCounter.h"
#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

// What draws an object in the world: material slots, visibility and sorting.
// The host's renderer reads it; nothing here draws.
//
// Slots hold shared materials. GetMaterial gives the renderer its own copy of
// a slot's material on first use, so a change of a property (an outline
// colour, a timer) stays on this renderer; SetSharedMaterial puts a shared
// asset back.
class Renderer : public Component {
public:
    size_t MaterialCount() const { return _materials.size(); }
    // Null when the slot is empty or out of range.
    std::shared_ptr<Material> GetSharedMaterial(size_t slot = 0) const;
    void SetSharedMaterial(size_t slot, std::shared_ptr<Material> material);
    void SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(0, std::move(material)); }
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own material in a slot; null (logged) for an empty slot.
    Material* GetMaterial(size_t slot = 0);

    // Drawn when enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    const std::string& GetSortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(const std::string& layer);
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { ChangeCounter::Assign(_sortingOrder, order); }

    // {"materials": ["Wrong", {"name": "Glow", "color": "#FFFFFF"}], "sortingLayer", "sortingOrder"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    virtual const char* TypeName() const = 0;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _own;  // per slot: the material is this renderer's copy
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
};

}  // namespace engine
