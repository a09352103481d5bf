#pragma once
#include "engine/Component.h"

namespace quorlin {

// Puts the player's user id on the system clipboard (for support requests).
//   {"type": "ProfileUserIDCopier"} next to the NuboButton that copies
class ProfileUserIDCopier : public engine::Component {
public:
    void CopyToClipboard();

protected:
    void Awake() override;
};

}  // namespace quorlin
