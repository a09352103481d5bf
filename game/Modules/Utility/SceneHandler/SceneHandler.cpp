#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {

struct State {
    SceneType _currentSceneType = SceneType::None;
    SceneType _previousSceneType = SceneType::None;
    bool IsSceneLoadInProgress = false;
    engine::Event<SceneType> OnSceneUnload;
    engine::Event<SceneType> BeforeSceneLoad;
    engine::Event<SceneType> OnSceneLoad;
    std::map<std::string, std::any> _sceneLoadParametersForNextScene;
    std::map<std::string, std::any> _sceneLoadParametersForCurrentScene;
    int _sceneLoadBlockerCount = 0;
};

State& S() { return engine::StaticState<State>::Get(); }

}  // namespace

engine::Event<SceneType>& SceneHandler::OnSceneUnload() { return S().OnSceneUnload; }
engine::Event<SceneType>& SceneHandler::BeforeSceneLoad() { return S().BeforeSceneLoad; }
engine::Event<SceneType>& SceneHandler::OnSceneLoad() { return S().OnSceneLoad; }

bool SceneHandler::IsSceneLoadInProgress() { return S().IsSceneLoadInProgress; }
SceneType SceneHandler::GetCurrentScene() { return S()._currentSceneType; }
SceneType SceneHandler::GetPreviousScene() { return S()._previousSceneType; }

void SceneHandler::SetSceneLoadParameter(const std::string& key, std::any value) {
    S()._sceneLoadParametersForNextScene[key] = std::move(value);
}

const SceneHandler::Parameters& SceneHandler::CurrentParameters() { return S()._sceneLoadParametersForCurrentScene; }
const SceneHandler::Parameters& SceneHandler::NextParameters() { return S()._sceneLoadParametersForNextScene; }

void SceneHandler::LogParameterTypeError(const std::string& key, const std::any& value) {
    engine::Log::Error("Scene load parameter " + key + " holds a value of another type (" + value.type().name() +
                       "); using the default");
}

void SceneHandler::IncreaseSceneLoadBlockerCount() { ++S()._sceneLoadBlockerCount; }

void SceneHandler::DecreaseSceneLoadBlockerCount() {
    // A hold removed twice must not make the next switch skip a real hold.
    if (S()._sceneLoadBlockerCount <= 0) {
        engine::Log::Error("Scene load blocker removed that was never added");
        return;
    }
    --S()._sceneLoadBlockerCount;
}

int SceneHandler::GetSceneLoadBlockerCount() { return S()._sceneLoadBlockerCount; }

}  // namespace quorlin
