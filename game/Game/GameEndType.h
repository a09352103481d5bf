#pragma once

namespace quorlin {

// The values of "complete_type". Features test it for Skip; the level
// controller of this game never puts the key into its parameters.
struct GameEndType {
    static constexpr const char* Success = "success";
    static constexpr const char* Fail = "fail";
    static constexpr const char* Skip = "skip";
    static constexpr const char* SideSkip = "side_skip";
    static constexpr const char* Quit = "quit";
    static constexpr const char* Restart = "restart";
};

}  // namespace quorlin
