/*
 * Ties the type names that templates use to the component classes of the seat puzzle. A single
 * call of Register hands each name and class to the engine's component factory, and no state is
 * kept here. It has to run before the first template that uses one of these names is built.
 */
#include "game/Game/GameplayComponentTypes.h"

#include "engine/ComponentFactory.h"
#include "game/Game/BoosterPanel.h"
#include "game/Game/GameHudBG.h"
#include "game/Game/GameHudTop.h"
#include "game/Game/GenericTutorialManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/LevelLoadError.h"
#include "game/Game/LevelText.h"
#include "game/Game/Move.h"
#include "game/Game/MovesText.h"
#include "game/Game/Person.h"
#include "game/Game/PreBoosterInGame.h"
#include "game/Game/Seat.h"
#include "game/Game/Tile.h"
#include "game/Game/TimeText.h"
#include "game/Game/TrainPartAccessor.h"
#include "game/Game/TutorialController.h"
#include "game/Game/TutorialStep.h"
#include "game/Game/UITutorial.h"
#include "game/Game/WarningTooltip.h"

namespace quorlin {

// Each string repeats the name of the class it stands for and is the text a template gives as its
// "type", as in {"type": "GenericTutorialManager"}. Renaming a class leaves templates working as
// long as its string stays; changing a string means changing the templates that use it.
void GameplayComponentTypes::Register() {
    engine::ComponentFactory::Register<Tile>("Tile");
    engine::ComponentFactory::Register<Seat>("Seat");
    engine::ComponentFactory::Register<Person>("Person");
    engine::ComponentFactory::Register<Move>("Move");
    engine::ComponentFactory::Register<LevelBoard>("LevelBoard");
    engine::ComponentFactory::Register<TrainPartAccessor>("TrainPartAccessor");
    engine::ComponentFactory::Register<LevelText>("LevelText");
    engine::ComponentFactory::Register<MovesText>("MovesText");
    engine::ComponentFactory::Register<TimeText>("TimeText");
    engine::ComponentFactory::Register<GameHudTop>("GameHudTop");
    engine::ComponentFactory::Register<WarningTooltip>("WarningTooltip");
    engine::ComponentFactory::Register<GameHudBG>("GameHudBG");
    engine::ComponentFactory::Register<LevelLoadError>("LevelLoadError");
    engine::ComponentFactory::Register<BoosterPanel>("BoosterPanel");
    // This class name differs from its header's, which is PreBoosterInGame.h.
    engine::ComponentFactory::Register<PreBoosterInGameVisual>("PreBoosterInGameVisual");
    engine::ComponentFactory::Register<TutorialStep>("TutorialStep");
    engine::ComponentFactory::Register<TutorialController>("TutorialController");
    engine::ComponentFactory::Register<UITutorial>("UITutorial");
    engine::ComponentFactory::Register<GenericTutorialManager>("GenericTutorialManager");
}

}  // namespace quorlin
