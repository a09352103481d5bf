#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/Game/LevelType.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Utility/Collectible/CollectibleData.h"

namespace quorlin {

// What every level controller shares: the start-up bookkeeping of the game
// scene (active game type, level index, attempt id), the standard entries of
// the level parameters, the first-move hook and the play time. The seat
// puzzle's GameManager is the one controller of this game, so the base is
// not generic over a level-properties record.
class GameControllerBase : public engine::Component {
public:
    // The one live controller of the game scene, or null.
    static GameControllerBase* Instance();

    int LevelIndex() const { return _levelIndex; }

    virtual ParameterDictionary GetLevelStartParameters();
    virtual ParameterDictionary GetLevelSuccessParameters();
    virtual ParameterDictionary GetLevelFailParameters();
    // The standard entries: "level_index", "main_level_index",
    // "level_time_secs" (seconds since the scene loaded, "0.0") and
    // "level_type" (the challenge category's name, else the level type's).
    virtual ParameterDictionary GetDefaultParameters();
    virtual std::vector<std::string> GetLevelStartAnalyticParameters();
    virtual std::vector<std::string> GetLevelSuccessAnalyticParameters();
    virtual std::vector<std::string> GetLevelFailAnalyticParameters();
    // Records the first move's time and triggers the hub's OnFirstMove with "first_move_time".
    virtual void OnFirstMove();
    virtual void UpdateMoveCount(int) {}

    static std::vector<std::string> GetDefaultAnalyticParameters();
    // "Normal", "Medium", "Hard", "SuperHard", "SurvivorMode".
    static std::string LevelTypeName(LevelType type);
    // Seconds from the first move to now; 0, with an error logged, before it.
    float GetPlayTime() const;
    float SecondsSinceSceneLoad() const;
    // What the level-complete screen shows beside the coins: the trophies
    // won, the seasonal event's collected amount and the stars added.
    std::vector<CollectibleData> GetActiveCollectiblesOnLevelSuccess(const ParameterDictionary& parameters);

protected:
    // The creation hook; a second controller in one scene removes itself.
    void Awake() override;
    void OnDestroy() override;
    // False when this controller removed itself at creation.
    bool IsRegistered() const { return _registered; }

    std::string _gameEndType;
    float _firstMoveTime = 0;

private:
    int _levelIndex = 0;
    double _sceneLoadTime = 0;
    bool _registered = false;
};

}  // namespace quorlin
