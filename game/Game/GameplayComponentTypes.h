#pragma once

namespace quorlin {

// Makes the seat puzzle's components known to templates by their names.
class GameplayComponentTypes {
public:
    static void Register();
};

}  // namespace quorlin
