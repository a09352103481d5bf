#pragma once
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// Links to the privacy policy and the terms of service, and the way to the
// do-not-sell choice where the backend says it applies.
class PrivacySettingsScreen : public BaseScreen {
public:
    void PrepareOnce() override;
};

}  // namespace quorlin
