#pragma once
#include "game/Modules/Analytics/ParameterDictionary.h"

namespace quorlin {

// The frame rate of each scene: a counter from the scene's load to its
// unload, whose figures the next "scene_load" reports.
class SceneMemoryTracker {
public:
    // Start-up hook before the first scene: subscribes to scene loads and unloads.
    static void Init();
    // Sets "average_fps" and "minimum_fps" of the scene left last (-1 before
    // any scene was left), replacing what the map holds.
    static void GetSceneMemoryData(ParameterDictionary& analyticsData);
};

}  // namespace quorlin
