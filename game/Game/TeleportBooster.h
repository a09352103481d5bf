#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Game/Level.h"

namespace quorlin {

class Person;

// The teleport booster beside the level controller: in its state the
// controller hands every board tap here. A tap on a passenger's cell chooses
// it; once chosen, a tap on any free cell flies it there (no move, no path),
// then "TeleportBoosterUsed" is posted. Other passengers' taps change nothing;
// a passenger still walking cannot be chosen.
class TeleportBooster : public engine::Component {
public:
    uint32_t tileLayerMask = 0;

    void OnClick();
    void SelectPerson(Person& person);
    // Teleport mode ends (or swap mode starts): the chosen one is let go,
    // loses its propeller and checks its seat again.
    void Deactivate();

    Person* selectedPerson() const { return _selectedPerson.Get(); }

protected:
    void Awake() override;

private:
    void ApplyTeleport(Person& person, Level::GridPos to);

    engine::Tracked<Person> _selectedPerson;
};

}  // namespace quorlin
