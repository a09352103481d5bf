#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace quorlin {

enum class ScreenType;

// A label with the player's name, read each time it is shown and again when
// the profile closes (the menu's label stays shown while the profile is open).
//   {"type": "PlayerNameText"} next to a Text
class PlayerNameText : public engine::Component {
public:
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Event<ScreenType>::Handle _closed;
};

}  // namespace quorlin
