#include "game/Modules/Utility/Persistence/PlayerDataHelper.h"

#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/PlayerPrefs.h"
#include "engine/Statics.h"
#include "game/Modules/UI/OverlayWarningHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {
using engine::PlayerPrefs;

struct State {
    engine::Subscriptions subscriptions;
    bool openingTold = false;
    bool cannotSaveTold = false;
};
State& S() { return engine::StaticState<State>::Get(); }

// One toast per scene load at most: a second one would replace the first
// before it could be read.
void TellConcerns() {
    State& s = S();
    const PlayerPrefs::Health health = PlayerPrefs::GetHealth();
    if (!s.openingTold) {
        s.openingTold = true;
        switch (health.opening) {
            case PlayerPrefs::Opening::RestoredFromBackup:
                OverlayWarningHelper::ShowTextWarning(PlayerDataHelper::RestoredText);
                return;
            case PlayerPrefs::Opening::StartedEmpty:
                OverlayWarningHelper::ShowTextWarning(PlayerDataHelper::UnreadableText);
                return;
            case PlayerPrefs::Opening::ReadOnly:
            case PlayerPrefs::Opening::Fine: break;
        }
    }
    const bool cannotSave = health.opening == PlayerPrefs::Opening::ReadOnly || health.writesFailing;
    if (cannotSave && !s.cannotSaveTold) {
        s.cannotSaveTold = true;
        OverlayWarningHelper::ShowTextWarning(PlayerDataHelper::CannotSaveText);
    }
}
}  // namespace

void PlayerDataHelper::Init() {
    State& s = S();
    s.subscriptions.Clear();
    s.subscriptions.Add(SceneHandler::OnSceneUnload().Subscribe([](SceneType leaving) {
        if (leaving == SceneType::Game) PlayerPrefs::Backup();
    }));
    // The first scene only shows the splash and the loading screen, and its
    // toast would go with it.
    s.subscriptions.Add(SceneHandler::OnSceneLoad().Subscribe([](SceneType loaded) {
        if (loaded == SceneType::Menu || loaded == SceneType::Game) TellConcerns();
    }));
    s.subscriptions.Add(engine::Application::OnPauseChanged().Subscribe([](bool paused) {
        if (paused) PlayerPrefs::Backup();
    }));
}

}  // namespace quorlin
