/*
 * Runs scene changes as queued requests: LoadScene only records one, and an end-of-frame handler
 * passes it to RunLoad, which unloads the old scenes, builds the new one and tells the listeners.
 * Scene values are bare handles looked up in the shared State on each query, so they outlive the
 * scene they name. The start-up scene and the scene of kept objects are created when their handle
 * is first asked for.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
};

struct Request {
    int buildIndex;
    SceneManager::Completion onLoaded;
};

// Handles count up from 1 and are not reused, so 0 in active or kept means that scene has not been
// created yet.
struct State {
    std::vector<std::pair<std::string, SceneManager::Builder>> registered;
    std::vector<SceneData> scenes;
    int active = 0;
    int kept = 0;
    int nextHandle = 1;
    std::deque<Request> queue;
    bool loading = false;
    Event<Scene> loadedEvent, unloadedEvent;
    Event<Scene, Scene> activeChanged;
    Event<>::Handle endOfFrame;

    // The pointer leads into the scenes vector and holds only until a scene is added or erased.
    SceneData* Find(int handle) {
        for (auto& s : scenes)
            if (s.handle == handle) return &s;
        return nullptr;
    }
    int Add(const std::string& name, int buildIndex) {
        scenes.push_back({nextHandle++, name, buildIndex, true});
        return scenes.back().handle;
    }
};

State& S() { return StaticState<State>::Get(); }

}  // namespace

void SceneManager::RunLoad(int buildIndex, Completion onLoaded) {
    State& s = S();
    auto& loading = s.loading;
    auto& active = s.active;
    auto& kept = s.kept;
    auto& scenes = s.scenes;
    loading = true;
    // Its handle is 0, an invalid Scene, if nothing asked for the active scene before the first
    // load.
    const Scene previous{active};
    // Single mode: every loaded scene goes, the kept objects stay.
    std::vector<int> unloading;
    for (const auto& data : scenes)
        if (data.loaded && data.handle != kept) unloading.push_back(data.handle);
    // Works from a list of handles because destruction and listeners can run code that adds a
    // scene, such as KeptHandle, which would upset a loop over the vector itself.
    for (int handle : unloading) {
        GameObject::DestroySceneObjects(handle);
        // Cleared before the event but erased only after the loop: during the event the scene is
        // no longer loaded, yet its name can still be read.
        if (SceneData* d = s.Find(handle)) d->loaded = false;
        s.unloadedEvent.Invoke(Scene{handle});
    }
    std::erase_if(scenes, [](const SceneData& data) { return !data.loaded; });

    const std::string name = s.registered[buildIndex].first;
    const Builder build = s.registered[buildIndex].second;  // the registration may change while it runs
    // Made active before the builder runs, so code in the builder that asks for the active scene
    // gets the new one.
    active = s.Add(name, buildIndex);
    const Scene scene{active};
    s.activeChanged.Invoke(previous, scene);
    if (build) {
        try {
            build();
        } catch (const std::exception& e) {
            // A builder that fails this way does not cancel the load: the scene stays active as
            // far as it was built, and the event and completion still follow.
            Log::Exception(e, "building scene \"" + name + "\"");
        }
    }
    // Cleared before the callbacks, so IsLoading is false inside them unless another request is
    // queued.
    loading = false;
    s.loadedEvent.Invoke(scene);
    if (onLoaded) onLoaded(scene);
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    State& s = S();
    for (auto& [n, b] : s.registered) {
        if (n == name) {
            // Replacing the builder in place keeps the build index, which queued requests refer
            // to.
            b = std::move(builder);
            return;
        }
    }
    s.registered.emplace_back(name, std::move(builder));
}

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(S().registered.size()); }

std::string SceneManager::SceneNameAt(int buildIndex) {
    const auto& r = S().registered;
    return buildIndex >= 0 && buildIndex < static_cast<int>(r.size()) ? r[buildIndex].first : std::string();
}

bool SceneManager::LoadScene(const std::string& name, Completion onLoaded) {
    const auto& r = S().registered;
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i].first == name) return LoadScene(static_cast<int>(i), std::move(onLoaded));
    Log::Error("SceneManager::LoadScene: no scene named \"" + name + "\" is registered");
    return false;
}

// True means the request was accepted, not that the scene is loaded; until the end of the frame
// the old scene stays active.
bool SceneManager::LoadScene(int buildIndex, Completion onLoaded) {
    State& s = S();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.registered.size())) {
        Log::Error("SceneManager::LoadScene: build index " + std::to_string(buildIndex) + " is not registered");
        return false;
    }
    s.queue.push_back({buildIndex, std::move(onLoaded)});
    // The handler is subscribed with the first request and then serves all later ones.
    if (!s.endOfFrame.Connected()) {
        s.endOfFrame = Application::Phase(FramePhase::EndOfFrame).Subscribe([] {
            State& st = S();
            // Only the requests made before this point: a load requested by a
            // builder or a completion waits for the next frame.
            const size_t count = st.queue.size();
            for (size_t i = 0; i < count && !st.queue.empty(); ++i) {
                // Taken off the queue before it runs, since RunLoad can lead to new requests being
                // appended. With two queued and a third added by the first one's builder, the
                // count stays 2 and the third remains.
                Request r = std::move(st.queue.front());
                st.queue.pop_front();
                RunLoad(r.buildIndex, std::move(r.onLoaded));
            }
        });
    }
    return true;
}

// Checks for the State first, so that merely asking does not create it.
bool SceneManager::IsLoading() { return StaticState<State>::Exists() && (S().loading || !S().queue.empty()); }

Scene SceneManager::GetActiveScene() { return Scene{ActiveHandle()}; }

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (const auto& s : S().scenes)
        if (s.loaded && s.name == name) return Scene{s.handle};
    return {};
}

int SceneManager::LoadedSceneCount() {
    int n = 0;
    for (const auto& s : S().scenes) n += (s.loaded && s.handle != S().kept) ? 1 : 0;
    return n;
}

Sink<Scene> SceneManager::SceneLoaded() { return S().loadedEvent; }
Sink<Scene> SceneManager::SceneUnloaded() { return S().unloadedEvent; }
Sink<Scene, Scene> SceneManager::ActiveSceneChanged() { return S().activeChanged; }

// If this is the first scene created, "Startup" gets handle 1. Its build index of -1 marks it as
// unregistered.
int SceneManager::ActiveHandle() {
    State& s = S();
    if (s.active == 0) s.active = s.Add("Startup", -1);
    return s.active;
}

// RunLoad compares against this handle to spare the scene, and LoadedSceneCount leaves it out.
int SceneManager::KeptHandle() {
    State& s = S();
    if (s.kept == 0) s.kept = s.Add("DontDestroyOnLoad", -1);
    return s.kept;
}

// ---------------------------------------------------------------------------
// Scene

namespace {
// Null covers the default Scene, a missing State and a scene already erased, so the Scene queries
// below need just one check.
const SceneData* Data(int handle) {
    if (handle == 0 || !StaticState<State>::Exists()) return nullptr;
    return S().Find(handle);
}
}  // namespace

bool Scene::IsValid() const { return Data(handle) != nullptr; }
bool Scene::IsLoaded() const {
    const SceneData* d = Data(handle);
    return d && d->loaded;
}
std::string Scene::GetName() const {
    const SceneData* d = Data(handle);
    return d ? d->name : std::string();
}
int Scene::GetBuildIndex() const {
    const SceneData* d = Data(handle);
    return d ? d->buildIndex : -1;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // Objects already marked for destruction are skipped, though they can still be among the
    // roots.
    for (GameObject* go : GameObject::AllRootObjects())
        if (go->_scene == handle && !go->IsBeingDestroyed()) out.push_back(go);
    return out;
}

}  // namespace engine
