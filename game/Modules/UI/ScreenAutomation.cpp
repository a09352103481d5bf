/*
 * Keeps a list of open screen types, fed by ScreenManager's opened and closed events, and hands
 * their names to the automation driver on request. Scene unload empties the list, because
 * ScreenManager drops its screens then without raising a closed event.
 */
#include "game/Modules/UI/ScreenAutomation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Automation.h"
#include "engine/Event.h"
#include "engine/Statics.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {
struct State {
    std::vector<ScreenType> open;  // bottom first
    engine::Subscriptions events;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void ScreenAutomation::Register() {
    State& s = S();
    s.events.Clear();
    s.open.clear();
    s.events.Add(ScreenManager::OnScreenOpened().Subscribe([](ScreenType type) {
        auto& open = S().open;
        // Removed before it is added, so reopening an open screen moves it to the end: [A, B] with
        // A opened again becomes [B, A].
        open.erase(std::remove(open.begin(), open.end(), type), open.end());
        open.push_back(type);
    }));
    s.events.Add(ScreenManager::OnScreenClosed().Subscribe([](ScreenType type) {
        auto& open = S().open;
        open.erase(std::remove(open.begin(), open.end(), type), open.end());
    }));
    s.events.Add(SceneHandler::OnSceneUnload().Subscribe([](SceneType) { S().open.clear(); }));
    engine::Automation::SetScreenLister([] {
        std::vector<std::string> names;
        for (ScreenType type : S().open) names.emplace_back(ScreenTypeName(type));
        return names;
    });
}

}  // namespace quorlin
