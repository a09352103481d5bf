#pragma once
#include <functional>

#include "engine/Event.h"
#include "game/Modules/Utility/Initializer/IInitializable.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// Lives as the play gate. From the level LifeOpenLevel on (with LifeEnabled)
// every level start borrows one life; a win gives it back, giving the level
// up (a rejected end-game offer) or quitting it loses it. Lives come back one
// per 1800 s up to 5. While unlimited-life time (UnlimitedLifeTimed) is
// left, no life is taken and no check or warning applies.
//
// A level's borrow is stored beside the spent life, in one preference-store
// transaction: a start after the program ended inside a level finds it, and
// gives the life back when that level had been won (the win was marked
// before anything else of it ran), while a level that was not won is lost.
class LifeSystemHelper : public IInitializable {
public:
    static constexpr int _maxLife = 5;
    static constexpr int _secondsRequiredForLifeGain = 1800;
    static constexpr int _failCheckPriority = 100;

    // What the stored borrow record says about the life a level start took.
    enum class BorrowRecord { None = 0, Borrowed = 1, Won = 2 };

    struct PersistedTypes {
        // Seconds since 1970 at which the running regeneration period began.
        static inline const PersistedItem<int> LifeCountdownStartSeconds{"LifeCountdownStartSeconds", 1800};
        // A BorrowRecord value.
        static inline const PersistedItem<int> LifeBorrowRecord{"LifeBorrowRecord", 0};
    };

    using LifeGainHandle = engine::Event<>::Handle;

    // Start-up hook: the start-up item LifeSystem, after Config, holding the
    // loading screen.
    static void AddToInitializer();
    void Initialize(std::function<void(InitializableType)> callback) override;

    static bool LifeEnabled();
    // Lives are switched on by configuration (LifeEnabled) and the level
    // index has reached LifeOpenLevel.
    static bool IsLifeSystemActive();
    // The stored lives and the one the level under way has borrowed.
    static int GetLifeAmount();
    static bool IsLifeFull();
    static int GetMissingLifeAmount();
    static int LifeCoinCost();
    // Adds lives up to 5 (a count already at or above 5 stays as it is; the
    // life a level has borrowed counts as held), then raises OnLifeGain.
    static void TryAddLife(int amount);
    static int GetRemainingUnlimitedLifeTime();
    static bool HasUnlimitedLife();
    static int GetSecondsRemainingForLifeGain();
    static bool CanEnterGameplay();
    // The same, with the life of the level under way already lost: what a
    // level given up now leaves the player.
    static bool CanEnterGameplayWithoutBorrowedLife();
    // The lives screen, after the play check refused a level.
    static void OnFailedToEnterGameplay();
    // Giving up the level now would cost a life.
    static bool DoesFailWarningExist();
    [[nodiscard]] static LifeGainHandle SubscribeOnLifeGain(std::function<void()> listener);

    // The coin refill: LifeCoinCost for each missing life, spent and the
    // lives filled to 5 in one preference-store transaction. False (and
    // nothing changed) without enough coins.
    static bool TryRefillWithCoins(const std::string& source);

    // Debug console entry points.
    static int CurrentLife();
    static void CurrentLife(int value);
    static int RemainingTimeForLifeGain();
    static void RemainingTimeForLifeGain(int value);
    static int AddUnlimitedLife();
    static void AddUnlimitedLife(int seconds);

    // The life the level under way has borrowed (0 or 1).
    static int BorrowedLife();
};

}  // namespace quorlin
