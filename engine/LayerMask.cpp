/*
 * Turns layer names into numbers by a linear search of one fixed table, reads names back by index,
 * and builds bit masks through the same search.
 */
#include "engine/LayerMask.h"

#include <array>

#include "engine/Log.h"

namespace engine {
namespace {
// Entries past the listed names are null pointers, so both lookups test the pointer before using
// it.
constexpr std::array<const char*, LayerMask::Count> kLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Tile", "Seat", "Person", "Screens", "Collect",
};
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (kLayers[i] && name == kLayers[i]) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Count || !kLayers[layer]) return "";
    return kLayers[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* name : names) {
        const int layer = NameToLayer(name ? name : "");
        if (layer < 0) {
            Log::Error(std::string("LayerMask: unknown layer \"") + (name ? name : "") + "\"");
            continue;
        }
        // "Water" (4) and "UI" (5) give 16 + 32 = 48.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
