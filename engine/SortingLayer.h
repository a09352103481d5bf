#pragma once
#include <string>

namespace engine {

// The drawing layers of renderers and canvases, drawn in this order (later
// layers over earlier ones): "Default", "UI", "Screens", "Collect", "Overlay".
// Within a layer the sorting order decides.
class SortingLayer {
public:
    // The layer's id (its place in the table); 0 ("Default") with a logged
    // error for a name that is not in the table.
    static int NameToId(const std::string& name);
    static bool Exists(const std::string& name);
    // "" for an unknown id.
    static std::string IdToName(int id);
    // The drawing rank of a layer: a larger value draws on top.
    static int Rank(const std::string& name);
    static int Count();
};

}  // namespace engine
