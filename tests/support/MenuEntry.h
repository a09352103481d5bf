#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin::test {

// Loads the Menu scene at `levelIndex` as after a win or not, stepping
// frames with `tickFrame` until it stands (at most 900 frames); the menu
// flow has started then.
inline void EnterMenu(int levelIndex, bool afterWin, const std::function<void()>& tickFrame) {
    LevelHelper::SetLevelIndex(levelIndex);
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, afterWin);
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    for (int i = 0;
         i < 900 && (SceneHandler::IsSceneLoadInProgress() || SceneHandler::GetCurrentScene() != SceneType::Menu); ++i)
        tickFrame();
    ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
}

}  // namespace quorlin::test
