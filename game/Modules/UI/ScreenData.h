#pragma once
#include <string>
#include <vector>

namespace quorlin {

struct ScreenDataItem {
    std::string Name;       // a ScreenType name
    int PrewarmScenes = 0;  // SceneType numbers as a bit set: a scene prewarms when all its bits are set
    bool IsFullScreen = false;
};

// Settings of the screens, from the built-in resources "ScreenData" and
// "LocalScreenData": {"Items": [{"Name", "PrewarmScenes", "IsFullScreen"}]}.
class ScreenData {
public:
    // The loaded assets in load order; loaded again whenever none is loaded.
    static const std::vector<std::vector<ScreenDataItem>>& Assets();
    // The first item whose Name equals `name` exactly; null when none.
    static const ScreenDataItem* Find(const std::string& name);
};

}  // namespace quorlin
