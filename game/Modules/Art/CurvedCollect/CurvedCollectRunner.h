#pragma once
#include "engine/Component.h"

namespace quorlin {

// The component of the shared fly-to-target canvas that hosts the
// animations' routines. Its destruction (normally the scene unload) ends
// every animation still under way, so none is left waiting.
class CurvedCollectRunner : public engine::Component {
protected:
    void OnDestroy() override;
};

}  // namespace quorlin
