#pragma once
#include "engine/Component.h"

namespace quorlin {

// The in-level screen an active Hyper Strike asks a level for (its
// "IntroScreens" entry). It shows nothing of its own: the gun does the work.
class HyperstrikeIngameScreen : public engine::Component {};

}  // namespace quorlin
