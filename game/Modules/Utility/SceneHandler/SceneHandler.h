#pragma once
#include <any>
#include <map>
#include <string>

#include "engine/Event.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

// Every scene switch goes through here. A switch raises OnSceneUnload (old
// scene), hands the collected parameters to the new scene, raises
// BeforeSceneLoad (new scene), optionally fades, waits until no load blocker
// is left, loads, and raises OnSceneLoad once the engine reports the scene.
class SceneHandler {
public:
    // Start-up hook: bridges the engine's scene-loaded notification.
    static void Init();
    // Every caller passes a source for the crash reporter. A request while a
    // switch is under way is dropped (logged), not queued.
    static void LoadScene(SceneType type, const std::string& source, bool showTransition);

    static engine::Sink<SceneType> OnSceneUnload();
    static engine::Sink<SceneType> BeforeSceneLoad();
    static engine::Sink<SceneType> OnSceneLoad();

    // For tests of the listeners: raises the unload of a scene as a switch would.
    struct TestSeam {
        static void RaiseSceneUnload(SceneType type);
        // A value as if the current scene had been loaded with it.
        static void SetCurrentSceneParameter(const std::string& key, std::any value);
    };

    static bool IsSceneLoadInProgress();
    static SceneType GetCurrentScene();
    static SceneType GetPreviousScene();

    // Sets or overwrites a value for the next scene.
    static void SetSceneLoadParameter(const std::string& key, std::any value);
    // A value of the current scene; `defaultValue` when absent. A value of
    // another type is a logged error and also answers `defaultValue`.
    template <class T>
    static T GetSceneLoadParameter(const std::string& key, T defaultValue) {
        return Read(CurrentParameters(), key, std::move(defaultValue));
    }
    // The same on the parameters collected for the next scene. Values are
    // copies: to change a collected list, read it, change it and set it again.
    template <class T>
    static T GetSceneLoadParameterNextScene(const std::string& key, T defaultValue) {
        return Read(NextParameters(), key, std::move(defaultValue));
    }

    static void IncreaseSceneLoadBlockerCount();
    static void DecreaseSceneLoadBlockerCount();
    static int GetSceneLoadBlockerCount();

private:
    using Parameters = std::map<std::string, std::any>;
    static const Parameters& CurrentParameters();
    static const Parameters& NextParameters();
    static void LogParameterTypeError(const std::string& key);

    template <class T>
    static T Read(const Parameters& parameters, const std::string& key, T defaultValue) {
        auto it = parameters.find(key);
        if (it == parameters.end()) return defaultValue;
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        LogParameterTypeError(key);
        return defaultValue;
    }
};

}  // namespace quorlin
