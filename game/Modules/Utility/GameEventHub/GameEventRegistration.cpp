#include "game/Modules/Utility/GameEventHub/GameEventRegistration.h"

#include <algorithm>

namespace quorlin {

GameEventRegistration& GameEventRegistration::operator=(GameEventRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        _parts = std::move(other._parts);
    }
    return *this;
}

GameEventRegistration::~GameEventRegistration() { Reset(); }

bool GameEventRegistration::Holds(GameEventType type) const {
    return std::any_of(_parts.begin(), _parts.end(), [type](const Part& p) { return p.type == type; });
}

void GameEventRegistration::Undo(Part& part) {
    part.gather.Reset();
    part.distribute.Reset();
    // The hub may have been dropped already (a full restart).
    if (auto entry = part.entry.lock()) entry->RemoveKeys(part.keys);
}

void GameEventRegistration::Release(GameEventType type) {
    // The last part of that type first, as a second registration of the same
    // type through one object is the most recent.
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
        if (it->type != type) continue;
        Undo(*it);
        _parts.erase(std::next(it).base());
        return;
    }
}

void GameEventRegistration::Reset() {
    for (Part& part : _parts) Undo(part);
    _parts.clear();
}

}  // namespace quorlin
