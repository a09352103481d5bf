#include "engine/SortingLayer.h"

#include <array>

#include "engine/Log.h"

namespace engine {
namespace {
// "Overlay" is the platform's own: what the vendor SDKs put over the game
// (an advertisement, the store's purchase dialog) draws above everything.
constexpr std::array<const char*, 5> kLayers = {"Default", "UI", "Screens", "Collect", "Overlay"};

int Find(const std::string& name) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (name == kLayers[i]) return static_cast<int>(i);
    return -1;
}
}  // namespace

int SortingLayer::NameToId(const std::string& name) {
    const int id = Find(name);
    if (id < 0) {
        Log::Error("SortingLayer: unknown sorting layer \"" + name + "\", using \"Default\"");
        return 0;
    }
    return id;
}

bool SortingLayer::Exists(const std::string& name) { return Find(name) >= 0; }

std::string SortingLayer::IdToName(int id) {
    if (id < 0 || id >= static_cast<int>(kLayers.size())) return "";
    return kLayers[id];
}

// Ids are table places, so the rank is the id; kept apart so callers do not
// rely on that.
int SortingLayer::Rank(const std::string& name) { return NameToId(name); }

int SortingLayer::Count() { return static_cast<int>(kLayers.size()); }

}  // namespace engine
