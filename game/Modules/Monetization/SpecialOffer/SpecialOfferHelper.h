#pragma once
#include <array>
#include <string>

#include "engine/Event.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The special-offer track: which of its seven steps the player has bought,
// one JSON list of bools under "BoughtSpecialOffers". The offers' screens and
// their flow come with the shop; the bought steps are kept here.
class SpecialOfferHelper {
public:
    enum class SpecialOfferType { Normal = 0 };

    struct PersistedTypes {
        static inline const PersistedItem<std::string> BoughtSpecialOffers{"BoughtSpecialOffers", ""};
    };
    static constexpr int StepCount = 7;

    // The stored steps: an empty text gives seven false steps, a shorter list
    // is widened to seven; an unreadable one is logged and read as none bought.
    static std::array<bool, StepCount> GetBoughtSteps();
    // Marks one step bought and stores the list; step 21 is the last entry.
    static void SetSpecialOfferStep(int step);
    // A step of the Normal track bought: marks it and raises OnSpecialOfferUpdate.
    static void SpecialOfferBought(SpecialOfferType type, int step);

    static engine::Sink<> OnSpecialOfferUpdate();
};

}  // namespace quorlin
