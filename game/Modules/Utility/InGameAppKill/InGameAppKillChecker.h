#pragma once
#include "engine/Event.h"
#include "game/Game/GameType.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// Notices that the previous run ended while a level was being played. From a
// level's start until it is won, its end-game offer declined or it is quit, a
// stored flag says "in a level"; a run that dies in between leaves it set, and
// the next start reports that level once, so that streaks and events can count
// it as lost.
class InGameAppKillChecker {
public:
    struct PersistedTypes {
        static inline const PersistedItem<bool> InGameAppKill{"InGameAppKill", false};
        static inline const PersistedItem<int> InGameAppKillGameType{"InGameAppKillGameType", -1};
    };

    // Start-up hook before the first scene: registers the start-up item
    // InGameAppKillChecker and follows level starts and ends on the hub.
    static void Init();
    static void ActivateInGameAppKill(ParameterDictionary& parameters);
    static void DeactivateInGameAppKill(ParameterDictionary& parameters);

    // The game type of the level the last run was killed in.
    static engine::Sink<GameType> OnGameOpenAfterInGameKill();
};

}  // namespace quorlin
