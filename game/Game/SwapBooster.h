#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

namespace quorlin {

class Person;

// The swap booster beside the level controller: in its state the controller
// hands every board tap here. The first tap on a passenger's cell chooses it,
// a tap on another passenger's cell exchanges the two (no move is spent, no
// path needed), then "SwapBoosterUsed" is posted. A passenger still walking
// cannot be chosen: its shown and stored cells differ until it arrives.
class SwapBooster : public engine::Component {
public:
    uint32_t tileLayerMask = 0;

    void OnClick();
    void SelectPerson(Person& person);
    void DeselectPerson();
    // Swap mode ends (or teleport mode starts): the chosen are let go and check their seats again.
    void Deactivate();

    Person* selectedPerson1() const { return _selectedPerson1.Get(); }
    Person* selectedPerson2() const { return _selectedPerson2.Get(); }

protected:
    void Awake() override;

private:
    void ApplySwap(Person& first, Person& second);

    engine::Tracked<Person> _selectedPerson1;
    engine::Tracked<Person> _selectedPerson2;
};

}  // namespace quorlin
