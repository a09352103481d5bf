#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BaseScreenParameters.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

// The one way to open screens and popups. Each screen is made at most once
// per scene from its template "Screens/<ScreenType name>" and reused; every
// opening draws above the screens already open; full-screen screens hide the
// scene's main interface while they are open.
class ScreenManager {
public:
    struct AnalyticsEventTypes {
        static constexpr const char* PopupOpen = "popup_open";
        static constexpr const char* PopupClose = "popup_close";
    };
    using PrewarmDecider = std::function<bool(ScreenType, SceneType)>;

    // Start-up hook: follows the scene loads and unloads.
    static void Init();

    // Opens the screen. The custom and source texts go to analytics only.
    // False when the screen could not be opened (a scene load is under way,
    // the template is missing or has no screen); the parameters are then
    // told (OnScreenDropped), so a completion action they carry still runs.
    static bool ShowScreen(ScreenType type, std::shared_ptr<BaseScreenParameters> parameters,
                           const std::string& custom = "", const std::string& source = "");
    static bool ShowScreen(ScreenType type, const std::string& custom = "", const std::string& source = "");
    static bool ShowScreen(ScreenType type, std::function<void()> onComplete, const std::string& custom = "",
                           const std::string& source = "");

    static engine::Sink<ScreenType> OnScreenOpened();
    static engine::Sink<ScreenType> OnScreenClosed();
    static bool isAnyPanelOpen();
    static int GetActiveScreenCount();

    // A second decider for the same type is an error and is ignored.
    static void AddPrewarmDecider(ScreenType type, PrewarmDecider decider);

    // Reported by BaseScreen::HideScreen.
    static void OnScreenHidden(BaseScreen& screen, const std::string& source, bool wasOpen);
};

}  // namespace quorlin
