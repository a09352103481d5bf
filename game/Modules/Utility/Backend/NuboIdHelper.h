#pragma once
#include <string>

namespace quorlin {

// The player's user id: made once, stored, and the same for the whole run.
class NuboIdHelper {
public:
    static std::string GetID();
};

}  // namespace quorlin
