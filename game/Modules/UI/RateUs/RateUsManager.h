#pragma once
#include <functional>

#include "engine/Component.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// When to ask for a rating, and the store's in-app review. The prompt is due
// at level index 7, 37, 67, ... (after winning level 6, 36, 66, ...) until
// the store has once handed out its review information; the manager lives on
// a kept object for the whole run.
class RateUsManager : public engine::Component {
public:
    struct PersistedTypes {
        static inline const PersistedItem<bool> IsRated{"IsRated", false};
    };

    int startLevel = 6;
    int frequency = 30;

    // Start-up hook before the first scene loads: creates the kept object
    // "RateUsManager" with the component.
    static void Init();
    static RateUsManager* Instance();

    bool ShouldShowRateUs() const;
    // Asks the store for its review information and runs its review flow;
    // `onComplete` runs once when the flow has ended or failed (or at once
    // when the manager cannot run it).
    void RequestStoreReview(std::function<void()> onComplete);

protected:
    void OnDestroy() override;

private:
    // Whoever waits for a review still under way when the object goes.
    std::function<void()> _pending;
};

}  // namespace quorlin
