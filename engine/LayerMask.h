#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

// The physics and ray-cast layers of objects (0..31). The table is fixed at
// build time, as a phone engine's project settings are:
//   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
//   6 "Tile", 7 "Seat", 8 "Person", 9 "Screens", 10 "Collect".
// A mask has bit n set for layer n.
class LayerMask {
public:
    static constexpr int Count = 32;
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"

    // -1 for a name that is not in the table.
    static int NameToLayer(const std::string& name);
    // "" for a layer without a name.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are logged and left out.
    static uint32_t GetMask(std::initializer_list<const char*> names);
};

}  // namespace engine
