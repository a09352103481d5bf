#pragma once
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// Asks before a level is left while something would be lost: lists what the
// applying quit warnings take and says it in one sentence. Quit reports the
// hub's Quit (the level controller leaves the level); cancel goes back.
class QuitScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnQuitClicked();
    void OnCancelClicked();
};

}  // namespace quorlin
