#pragma once
#include "engine/Component.h"
#include "game/League/LevelSuccess/ISuccessScreenBanner.h"

namespace quorlin {

// The race banner on the level-complete screen: the five rows of the
// current rankings, lifted above the bottom banner advertisement.
//   {"type": "LevelRaceCompleteBanner"}, rows "Items/0" .. "Items/4".
class LevelRaceCompleteBanner : public engine::Component, public ISuccessScreenBanner {
public:
    void Prepare() override;
};

}  // namespace quorlin
