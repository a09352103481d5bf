#pragma once
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Scene.h"

namespace engine {

// Named scenes built by registered C++ builders. The build index is the
// order of registration. Loading is single mode: at the end of the frame of
// the request every object of the loaded scenes is destroyed except the kept
// ones (DontDestroyOnLoad), the new scene becomes active, its builder runs
// (objects it creates land in it), then SceneLoaded fires and the request's
// completion runs.
//
// Before any load, objects land in a start-up scene with build index -1.
class SceneManager {
public:
    using Builder = std::function<void()>;
    using Completion = std::function<void(Scene)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static int SceneCountInBuildSettings();
    static std::string SceneNameAt(int buildIndex);  // "" when out of range

    // Requests a load. False, with a logged error, for a name or index that
    // is not registered; the completion is then never called. Requests made
    // while one waits are carried out in order.
    static bool LoadScene(const std::string& name, Completion onLoaded = {});
    static bool LoadScene(int buildIndex, Completion onLoaded = {});
    static bool IsLoading();

    static Scene GetActiveScene();
    static Scene GetSceneByName(const std::string& name);  // invalid when not loaded
    static int LoadedSceneCount();                         // the kept objects' scene not counted

    static Sink<Scene> SceneLoaded();
    static Sink<Scene> SceneUnloaded();
    static Sink<Scene, Scene> ActiveSceneChanged();  // (previous, new)

private:
    friend class GameObject;
    friend struct Scene;
    static int ActiveHandle();
    static int KeptHandle();
    static void RunLoad(int buildIndex, Completion onLoaded);
};

}  // namespace engine
