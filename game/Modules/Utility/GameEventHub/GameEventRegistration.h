#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Modules/Utility/GameEventHub/GameEventParameters.h"
#include "game/Modules/Utility/GameEventHub/GameEventType.h"

namespace quorlin {

// What one Register call added to the hub, per event type. It is the
// identity of the registration: the same callback registered twice runs
// twice, and unregistering removes exactly what this registration added.
// Dropping it unregisters everything it still holds.
class GameEventRegistration {
public:
    GameEventRegistration() = default;
    GameEventRegistration(GameEventRegistration&&) noexcept = default;
    GameEventRegistration& operator=(GameEventRegistration&& other) noexcept;
    GameEventRegistration(const GameEventRegistration&) = delete;
    GameEventRegistration& operator=(const GameEventRegistration&) = delete;
    ~GameEventRegistration();

    bool Holds(GameEventType type) const;
    bool Empty() const { return _parts.empty(); }
    // Removes the part of one type; no effect when it holds none.
    void Release(GameEventType type);
    void Reset();

private:
    friend class GameEventHubHelper;
    struct Part {
        GameEventType type;
        std::weak_ptr<GameEventParameters> entry;
        GameEventParameters::Handle gather;
        GameEventParameters::Handle distribute;
        std::vector<std::string> keys;
    };
    static void Undo(Part& part);
    std::vector<Part> _parts;
};

}  // namespace quorlin
