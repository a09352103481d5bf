/*
 * Opens screens as pooled template instances, tracks which are open and takes their closing back
 * through OnScreenHidden. ShowScreen finds or makes the instance, records it, sorts it, prepares
 * it and then raises OnScreenOpened; OnScreenHidden undoes the records and raises OnScreenClosed.
 * Scene events frame this: a load prewarms chosen screens, and an unload reports the screens still
 * open as closed and empties the pool. All of it lives in one shared State, and the scene hooks
 * work only after Init has run.
 */
#include "game/Modules/UI/ScreenManager.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenData.h"
#include "game/Modules/UI/ScreenSortingHelper.h"
#include "game/Modules/Utility/MemoryTracker/FpsCounter.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {

// One opening of a screen: the ID ties its popup_open event to its popup_close event, and the
// counter supplies the frame rates sent at closing.
struct OpenScreen {
    std::string ID;
    std::unique_ptr<FpsCounter> FpsData;
};

struct PooledScreen {
    engine::Tracked<BaseScreen> screen;
    // Belongs to the instance, not the type: a screen made anew in a later scene gets its
    // PrepareOnce again.
    bool shownBefore = false;
    bool isFullScreen = false;
};

struct State {
    std::map<ScreenType, OpenScreen> ActiveScreens;
    std::map<ScreenType, PooledScreen> _pooledScreens;
    // Leads from the instance back to its type, since OnScreenHidden is given only the screen.
    std::map<const BaseScreen*, ScreenType> _screenTypes;
    // Holds an open full-screen type once; the main canvases come back when it runs empty.
    std::vector<ScreenType> activeFullScreens;
    std::set<ScreenType> _activePrewarmScreens;
    // Kept across scene unloads, unlike the pool, so a decider is registered once for all scenes.
    std::vector<std::pair<ScreenType, ScreenManager::PrewarmDecider>> PrewarmDecisionProviders;
    int _activeScreenCount = 0;
    engine::Tracked<engine::GameObject> _screenRoot;
    std::vector<engine::Tracked<engine::Canvas>> _mainCanvas;
    // Kept apart from the list being empty, so a scene without main canvases is searched and
    // logged only once.
    bool mainCanvasLookedUp = false;
    engine::Event<ScreenType> OnScreenOpened;
    engine::Event<ScreenType> OnScreenClosed;
    engine::Subscriptions sceneEvents;
};

State& S() { return engine::StaticState<State>::Get(); }

std::string SceneName() { return std::string(SceneTypeName(SceneHandler::GetCurrentScene())); }

// Made on first need. OnSceneUnload resets the reference, so the next scene gets a new root bound
// to its own main camera.
engine::Transform* ScreenRoot() {
    State& s = S();
    if (engine::GameObject* root = s._screenRoot.Get()) return root->GetTransform();
    engine::GameObject* root = engine::Templates::Instantiate("ScreenCanvas");
    auto* canvas = root->GetComponent<engine::Canvas>();
    if (!canvas) canvas = root->AddComponent<engine::Canvas>();
    // Screens draw through the scene's own camera, in front of the world.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(engine::Camera::Main());
    canvas->SetPlaneDistance(8);
    canvas->SetSortingLayerName("Screens");
    canvas->SetSortingOrder(0);
    s._screenRoot = root;
    return root->GetTransform();
}

void SetMainCanvasesEnabled(bool enabled) {
    State& s = S();
    const SceneType scene = SceneHandler::GetCurrentScene();
    // Other scenes leave before the search, so they log no missing main canvas.
    if (scene != SceneType::Menu && scene != SceneType::Game) return;
    if (!s.mainCanvasLookedUp) {
        s.mainCanvasLookedUp = true;
        for (engine::GameObject* holder : engine::GameObject::FindGameObjectsWithTag("MainCanvas"))
            for (engine::Canvas* canvas : holder->GetComponentsInChildren<engine::Canvas>(true))
                s._mainCanvas.emplace_back(canvas);
        if (s._mainCanvas.empty()) engine::Log::Error("Main Canvas couldn't be found. ");
    }
    for (const auto& tracked : s._mainCanvas)
        if (engine::Canvas* canvas = tracked.Get()) canvas->SetEnabled(enabled);
}

// The pooled instance of the type, made from its template on first need.
PooledScreen* GetScreenInfo(ScreenType type) {
    State& s = S();
    // An entry whose screen reference is empty counts as absent; it is replaced below, which also
    // resets shownBefore.
    if (auto it = s._pooledScreens.find(type); it != s._pooledScreens.end() && it->second.screen) return &it->second;
    const std::string name(ScreenTypeName(type));
    const std::string path = "Screens/" + name;
    engine::GameObject* object = engine::Templates::Instantiate(path, ScreenRoot());
    BaseScreen* screen = object->GetComponent<BaseScreen>();
    if (!screen) {
        engine::Log::Error("Screen template " + path + " is missing or has no screen component");
        engine::GameObject::Destroy(object);
        return nullptr;
    }
    const ScreenDataItem* item = ScreenData::Find(name);
    PooledScreen& pooled = s._pooledScreens[type];
    // A screen without an item in the screen data counts as not full-screen.
    pooled = PooledScreen{screen, false, item && item->IsFullScreen};
    return &pooled;
}

void PrewarmScreen(ScreenType type) {
    State& s = S();
    // The insert fails for a type already prewarmed in this load, so a screen named by both an
    // item and a decider is handled once.
    if (!s._activePrewarmScreens.insert(type).second) return;
    if (PooledScreen* pooled = GetScreenInfo(type)) {
        if (BaseScreen* screen = pooled->screen.Get()) screen->GetGameObject()->SetActive(false);
    }
}

void SendPopupClose(ScreenType type, OpenScreen& record, const std::string& closeType) {
    // The frame rates are read before the counter is stopped; a record without a counter sends
    // default values.
    const FpsData fps = record.FpsData ? record.FpsData->Data() : FpsData{};
    AnalyticsManager::SendEvent(ScreenManager::AnalyticsEventTypes::PopupClose,
                                {{"popup_name", std::string(ScreenTypeName(type))},
                                 {"popup_scene", SceneName()},
                                 {"average_fps", fps.AverageFps},
                                 {"minimum_fps", fps.MinimumFps},
                                 {"popup_id", record.ID},
                                 {"close_type", closeType}});
    if (record.FpsData) record.FpsData->Stop();
}

void OnSceneLoad(SceneType scene) {
    if (scene == SceneType::None) return;
    State& s = S();
    s._activePrewarmScreens.clear();
    const int bits = static_cast<int>(scene);
    for (const auto& asset : ScreenData::Assets())
        for (const auto& item : asset) {
            // All bits of the scene must be in the mask: for a scene value of 2, mask 6 passes and
            // mask 5 does not. A scene value of 0 would pass with every mask.
            if ((item.PrewarmScenes & bits) != bits) continue;
            if (auto type = ParseScreenTypeIgnoreCase(item.Name)) {
                PrewarmScreen(*type);
            } else {
                engine::Log::Error("Screen data names no screen: " + item.Name);
            }
        }
    // Iterates over a copy, so a decider that calls AddPrewarmDecider cannot invalidate the loop
    // when the list grows.
    const auto deciders = s.PrewarmDecisionProviders;
    for (const auto& [type, decide] : deciders)
        if (decide && decide(type, scene)) PrewarmScreen(type);
}

void OnSceneUnload(SceneType) {
    State& s = S();
    // The records are taken out first: if a screen hides itself from OnDroppedBySceneChange,
    // OnScreenHidden finds no record and sends no second popup_close.
    auto open = std::move(s.ActiveScreens);
    s.ActiveScreens.clear();
    for (auto& [type, record] : open) {
        SendPopupClose(type, record, "");
        // The screen goes with its scene without a closing; it releases what
        // its caller waits for.
        auto pooled = s._pooledScreens.find(type);
        if (pooled != s._pooledScreens.end())
            if (BaseScreen* screen = pooled->second.screen.Get()) screen->OnDroppedBySceneChange();
    }
    // Cleared only after the loop, which finds the instances through the pool.
    s._pooledScreens.clear();
    s._screenTypes.clear();
    s.activeFullScreens.clear();
    s._activePrewarmScreens.clear();
    s._screenRoot = {};
    s._mainCanvas.clear();
    s.mainCanvasLookedUp = false;
    ScreenSortingHelper::Clear();
    s._activeScreenCount = 0;
}

}  // namespace

void ScreenManager::Init() {
    State& s = S();
    // Drops the earlier subscriptions, so a repeated Init does not handle a scene event twice.
    s.sceneEvents.Clear();
    s.sceneEvents.Add(SceneHandler::OnSceneLoad().Subscribe(&OnSceneLoad));
    s.sceneEvents.Add(SceneHandler::OnSceneUnload().Subscribe(&OnSceneUnload));
}

// The early exits come before the opening is recorded, so a failed call leaves the count, the
// active screens and the sorting as they were and only has to tell the parameters.
bool ScreenManager::ShowScreen(ScreenType type, std::shared_ptr<BaseScreenParameters> parameters,
                               const std::string& custom, const std::string& source) {
    if (SceneHandler::IsSceneLoadInProgress()) {
        // The screen would belong to a scene that is about to go.
        engine::Log::Warning(fmt::format("{0} not opened: a scene load is in progress", ScreenTypeName(type)));
        if (parameters) parameters->OnScreenDropped();
        return false;
    }
    PooledScreen* pooled = GetScreenInfo(type);
    BaseScreen* screen = pooled ? pooled->screen.Get() : nullptr;
    if (!screen) {
        if (parameters) parameters->OnScreenDropped();
        return false;
    }
    State& s = S();

    const bool alreadyOpen = s.ActiveScreens.count(type) > 0;
    // An open screen is logged but not refused: it keeps its record and popup ID, gets a new
    // sorting order and is prepared again with the new parameters.
    if (alreadyOpen) {
        engine::Log::Error(fmt::format("{0} Screen is already open!", ScreenTypeName(type)));
    } else {
        s.ActiveScreens[type] = OpenScreen{engine::Random::NewGuid(), std::make_unique<FpsCounter>()};
    }
    // Counted once per open screen: a second opening of an open screen only
    // brings it to the front, so one closing gives the main interface back.
    if (pooled->isFullScreen && !alreadyOpen) {
        s.activeFullScreens.push_back(type);
        SetMainCanvasesEnabled(false);
    }

    screen->GetGameObject()->SetActive(true);
    s._screenTypes[screen] = type;

    AnalyticsManager::SendEvent(AnalyticsEventTypes::PopupOpen, {{"popup_name", std::string(ScreenTypeName(type))},
                                                                 {"popup_scene", SceneName()},
                                                                 {"custom", custom},
                                                                 {"source", source},
                                                                 {"popup_id", s.ActiveScreens[type].ID}});

    // Set before the screen prepares, so Prepare can already rely on its sorting order.
    screen->BaseSortingOrder = ScreenSortingHelper::HandleSorting(*screen);

    // Counted before the screen prepares: a screen that closes itself while
    // preparing must leave the count where it was.
    if (!alreadyOpen) ++S()._activeScreenCount;
    if (!pooled->shownBefore) {
        // Set before the call, so an opening nested inside PrepareOnce does not run it a second
        // time.
        pooled->shownBefore = true;
        screen->PrepareOnce();
    }
    screen->Prepare(parameters);
    // Raised after Prepare, so listeners meet a prepared screen; reopening an open screen raises
    // it again.
    S().OnScreenOpened.Invoke(type);
    return true;
}

bool ScreenManager::ShowScreen(ScreenType type, const std::string& custom, const std::string& source) {
    // Passes parameters without an action instead of null, so the screen still receives a
    // parameter object.
    return ShowScreen(type, std::make_shared<OnCompleteScreenParameters>(), custom, source);
}

bool ScreenManager::ShowScreen(ScreenType type, std::function<void()> onComplete, const std::string& custom,
                               const std::string& source) {
    return ShowScreen(type, std::make_shared<OnCompleteScreenParameters>(std::move(onComplete)), custom, source);
}

void ScreenManager::OnScreenHidden(BaseScreen& screen, const std::string& source, bool wasOpen) {
    State& s = S();
    // Done even for a screen that was not open, so a leftover order cannot push later screens
    // higher.
    ScreenSortingHelper::Forget(screen);
    // A screen that was not open (hidden twice, or never shown) changes no count.
    if (!wasOpen) return;
    // The floor at zero covers a screen hidden after OnSceneUnload has already reset the count.
    s._activeScreenCount = std::max(0, s._activeScreenCount - 1);

    auto typeIt = s._screenTypes.find(&screen);
    if (typeIt == s._screenTypes.end()) return;  // not opened through here in this scene
    const ScreenType type = typeIt->second;

    if (auto it = std::find(s.activeFullScreens.begin(), s.activeFullScreens.end(), type);
        it != s.activeFullScreens.end()) {
        s.activeFullScreens.erase(it);
        // With two full-screen screens open, closing the first leaves the main canvases hidden;
        // closing the second shows them.
        if (s.activeFullScreens.empty()) SetMainCanvasesEnabled(true);
    }

    auto recordIt = s.ActiveScreens.find(type);
    if (recordIt == s.ActiveScreens.end()) return;
    // The record is moved out and erased before the event is raised, so a listener that opens the
    // same type again starts a new opening with its own ID.
    OpenScreen record = std::move(recordIt->second);
    s.ActiveScreens.erase(recordIt);
    SendPopupClose(type, record, source);
    S().OnScreenClosed.Invoke(type);
}

engine::Sink<ScreenType> ScreenManager::OnScreenOpened() { return S().OnScreenOpened; }
engine::Sink<ScreenType> ScreenManager::OnScreenClosed() { return S().OnScreenClosed; }
bool ScreenManager::isAnyPanelOpen() { return S()._activeScreenCount > 0; }
int ScreenManager::GetActiveScreenCount() { return S()._activeScreenCount; }

void ScreenManager::AddPrewarmDecider(ScreenType type, PrewarmDecider decider) {
    auto& deciders = S().PrewarmDecisionProviders;
    for (const auto& [existing, fn] : deciders) {
        if (existing == type) {
            engine::Log::Error(fmt::format("A prewarm decider for {0} is already registered", ScreenTypeName(type)));
            return;
        }
    }
    deciders.emplace_back(type, std::move(decider));
}

}  // namespace quorlin
