#pragma once
#include <vector>

#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/UI/ScreenType.h"

namespace quorlin {

// "IntroScreens": the in-level screens that features ask a level to show at
// its start, added by their LevelStart gather callbacks. The list travels
// as a JSON array of ScreenType numbers. Nothing in the level reads it yet.
struct IntroScreens {
    static constexpr const char* Key = "IntroScreens";

    // Appends `type`, creating the list when the key is absent. An entry of
    // another kind under the key is kept and the request logged.
    static void Add(ParameterDictionary& parameters, ScreenType type);
    // The listed screens; none when the key is absent or holds no list.
    static std::vector<ScreenType> Get(const ParameterDictionary& parameters);
};

}  // namespace quorlin
