#pragma once

namespace quorlin {

struct LoadingSceneData {
    // The studio logo plays before the loading slider moves.
    static constexpr bool IsNuboLogoEnabled = true;
};

}  // namespace quorlin
