#pragma once
#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

// Where the settings popup was opened: the menu, or inside a level (which
// adds the home button from the saga start level on).
enum class SettingsScreenOpenSource { Menu = 0, Gameplay = 1 };

class SettingsScreenParameters : public BaseScreenParameters {
public:
    explicit SettingsScreenParameters(SettingsScreenOpenSource openSource = SettingsScreenOpenSource::Menu)
        : source(openSource) {}
    SettingsScreenOpenSource source;
};

}  // namespace quorlin
