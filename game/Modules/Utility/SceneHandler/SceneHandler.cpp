#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/MemoryTracker/MemoryTracker.h"
#include "game/Modules/Utility/MemoryTracker/SceneMemoryTracker.h"
#include "game/Modules/Utility/SceneHandler/SceneTransition.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"
#include "sdk/CrashReporter/CrashReporter.h"

namespace quorlin {
namespace {

constexpr const char* kBlockerSource = "Scene Handler";

struct State {
    SceneType _currentSceneType = SceneType::None;
    SceneType _previousSceneType = SceneType::None;
    bool IsSceneLoadInProgress = false;
    engine::Event<SceneType> OnSceneUnload;
    engine::Event<SceneType> BeforeSceneLoad;
    engine::Event<SceneType> OnSceneLoad;
    std::map<std::string, std::any> _sceneLoadParametersForNextScene;
    std::map<std::string, std::any> _sceneLoadParametersForCurrentScene;
    bool _anySceneLoadedBefore = false;
    engine::Tracked<SceneTransition> _sceneTransitionInternal;
    int _sceneLoadBlockerCount = 0;
    engine::Event<engine::Scene>::Handle sceneLoaded;
};

State& S() { return engine::StaticState<State>::Get(); }

// Switches that fade: between the menu and the game, and from one level to the next.
bool NeedsTransition(SceneType from, SceneType to) {
    return (from == SceneType::Menu && to == SceneType::Game) || (from == SceneType::Game && to == SceneType::Menu) ||
           (from == SceneType::Game && to == SceneType::Game);
}

SceneTransition& Transition() {
    State& s = S();
    if (SceneTransition* existing = s._sceneTransitionInternal.Get()) return *existing;
    engine::GameObject* overlay = engine::Templates::Instantiate("SceneTransition");
    engine::GameObject::DontDestroyOnLoad(overlay);
    SceneTransition* transition = overlay->GetComponent<SceneTransition>();
    if (!transition) {
        engine::Log::Error("SceneTransition template has no SceneTransition component");
        transition = overlay->AddComponent<SceneTransition>();
    }
    s._sceneTransitionInternal = transition;
    return *transition;
}

void EndSwitch() {
    S().IsSceneLoadInProgress = false;
    NuboButton::RemoveBlocker(kBlockerSource);
}

// Whether the engine has a scene of this type to load.
bool IsInBuild(SceneType type) {
    const std::string name(SceneTypeName(type));
    for (int i = 0; i < engine::SceneManager::SceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::SceneNameAt(i) == name) return true;
    return false;
}

void LogRefused(SceneType type) {
    engine::Log::Error(fmt::format("Scene {0} could not be loaded", SceneTypeName(type)));
}

engine::Routine LoadRoutine(SceneType type, SceneType previous, SceneType beforePrevious) {
    // Level data and other holds are looked at once a frame.
    while (S()._sceneLoadBlockerCount > 0) co_await engine::NextFrame{};
    if (!engine::SceneManager::LoadScene(std::string(SceneTypeName(type)))) {
        // The engine refused after all: the switch would never end and every
        // button would stay blocked. The scene on screen stays the current one.
        LogRefused(type);
        S()._currentSceneType = previous;
        S()._previousSceneType = beforePrevious;
        Transition().Disappear();
        EndSwitch();
    }
}

void StartLoad(SceneType previous, SceneType current, SceneType beforePrevious) {
    sdk::CrashReporter::Log(fmt::format("Loading scene {0} -> {1}", SceneTypeName(previous), SceneTypeName(current)));
    GeneralCoroutineRunner::Run(LoadRoutine(current, previous, beforePrevious));
}

void OnEngineSceneLoaded(engine::Scene scene) {
    State& s = S();
    const std::string name = scene.GetName();
    if (!s._anySceneLoadedBefore) {
        s._anySceneLoadedBefore = true;
        s._currentSceneType = ParseSceneType(name).value_or(SceneType::None);
    }
    if (Initializer::IsInitCompleted(InitializableType::Firebase)) {
        sdk::CrashReporter::Log(fmt::format("Scene loaded {0} -> {1}", SceneTypeName(s._previousSceneType),
                                            SceneTypeName(s._currentSceneType)));
        sdk::CrashReporter::SetCustomKey("scene", name);
    }
    Transition().Disappear();
    S().OnSceneLoad.Invoke(S()._currentSceneType);

    ParameterDictionary parameters;
    MemoryTracker::GetMemoryData(parameters);
    parameters.Set("prev_scene", std::string(SceneTypeName(S()._previousSceneType)));
    parameters.Set("cur_scene", std::string(SceneTypeName(S()._currentSceneType)));
    // The new scene's counter has started by now: these are the figures of the scene left.
    SceneMemoryTracker::GetSceneMemoryData(parameters);
    // The first scene of the build is the splash; its load is not reported.
    if (scene.GetBuildIndex() != 0) AnalyticsManager::SendEvent("scene_load", std::move(parameters));
    EndSwitch();
}

}  // namespace

void SceneHandler::Init() { S().sceneLoaded = engine::SceneManager::SceneLoaded().Subscribe(&OnEngineSceneLoaded); }

void SceneHandler::LoadScene(SceneType type, const std::string& source, bool showTransition) {
    sdk::CrashReporter::SetCustomKey("SceneLoadSource", source);
    State& s = S();
    if (s.IsSceneLoadInProgress) {
        engine::Log::Error("Scene load is already in progress'");
        sdk::CrashReporter::RecordException("Scene load is already in progress");
        return;
    }
    if (!IsInBuild(type)) {
        // Refused before anything of the scene on screen is let go: it stays
        // the current scene with its parameters, and no unload is raised.
        LogRefused(type);
        return;
    }
    NuboButton::AddBlocker(kBlockerSource);
    s.IsSceneLoadInProgress = true;
    const SceneType beforePrevious = s._previousSceneType;
    s._previousSceneType = s._currentSceneType;
    s._currentSceneType = type;

    // The first scene replaces none: there is nothing to unload, and the
    // configuration that the unload's listeners read is not there yet.
    if (S()._previousSceneType != SceneType::None) S().OnSceneUnload.Invoke(S()._previousSceneType);

    const SceneType previous = S()._previousSceneType;
    const bool fade = showTransition && NeedsTransition(previous, type);

    S()._sceneLoadParametersForCurrentScene = std::move(S()._sceneLoadParametersForNextScene);
    S()._sceneLoadParametersForNextScene = {};

    S().BeforeSceneLoad.Invoke(type);

    if (fade) {
        Transition().Appear([previous, type, beforePrevious] { StartLoad(previous, type, beforePrevious); });
    } else {
        StartLoad(previous, type, beforePrevious);
    }
}

engine::Sink<SceneType> SceneHandler::OnSceneUnload() { return S().OnSceneUnload; }
engine::Sink<SceneType> SceneHandler::BeforeSceneLoad() { return S().BeforeSceneLoad; }
engine::Sink<SceneType> SceneHandler::OnSceneLoad() { return S().OnSceneLoad; }
void SceneHandler::TestSeam::RaiseSceneUnload(SceneType type) { S().OnSceneUnload.Invoke(type); }
void SceneHandler::TestSeam::SetCurrentSceneParameter(const std::string& key, std::any value) {
    S()._sceneLoadParametersForCurrentScene[key] = std::move(value);
}

bool SceneHandler::IsSceneLoadInProgress() { return S().IsSceneLoadInProgress; }
SceneType SceneHandler::GetCurrentScene() { return S()._currentSceneType; }
SceneType SceneHandler::GetPreviousScene() { return S()._previousSceneType; }

void SceneHandler::SetSceneLoadParameter(const std::string& key, std::any value) {
    S()._sceneLoadParametersForNextScene[key] = std::move(value);
}

const SceneHandler::Parameters& SceneHandler::CurrentParameters() { return S()._sceneLoadParametersForCurrentScene; }
const SceneHandler::Parameters& SceneHandler::NextParameters() { return S()._sceneLoadParametersForNextScene; }

void SceneHandler::LogParameterTypeError(const std::string& key) {
    engine::Log::Error("Scene load parameter " + key + " holds a value of another type; using the default");
}

void SceneHandler::IncreaseSceneLoadBlockerCount() { ++S()._sceneLoadBlockerCount; }

void SceneHandler::DecreaseSceneLoadBlockerCount() {
    // A hold removed twice must not let a later switch skip a real hold.
    if (S()._sceneLoadBlockerCount <= 0) {
        engine::Log::Error("Scene load blocker removed that was never added");
        return;
    }
    --S()._sceneLoadBlockerCount;
}

int SceneHandler::GetSceneLoadBlockerCount() { return S()._sceneLoadBlockerCount; }

}  // namespace quorlin
