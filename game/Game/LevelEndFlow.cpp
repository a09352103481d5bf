/*
 * Leads from the end of a level to the next screen or scene. A failure goes from its end type to a
 * reason, then to the offer screen, with the fail screen as the fallback. The remaining exits load
 * a scene; success, retry and quit do so inside the interstitial's callback, so the scene changes
 * only once the ad call reports back, whatever its result. No state is kept here: attempt number,
 * level index and game type are read at the moment they are needed.
 */
#include "game/Game/LevelEndFlow.h"

#include <memory>

#include "engine/Log.h"
#include "game/Game/ChallengeModeAdapter.h"
#include "game/Game/GameControllerData.h"
#include "game/Game/GameManager.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {

LevelFailReason LevelEndFlow::FailReasonOf(const std::string& endType) {
    if (endType == "out-of-time") return LevelFailReason::Time;
    if (endType == "person-timer-over") return LevelFailReason::Pedestrian;
    // Any other text ends up here, so "out-of-moves", "person-out-of-moves" and an unknown or
    // empty end type all give Move.
    return LevelFailReason::Move;
}

void LevelEndFlow::OpenScreenAfterFailure(const std::string& endType) { OpenEndGameOffer(FailReasonOf(endType)); }

void LevelEndFlow::OpenEndGameOffer(LevelFailReason reason) {
    auto parameters = std::make_shared<LevelFailedScreenParameters>();
    parameters->attemptCount = LevelHelper::GetLevelAttemptNumber();
    parameters->failReason = reason;
    parameters->rewardedRewardAmount = GameManager::EGO_REWARDED_REWARD_AMOUNT;
    parameters->coinRewardAmount = GameManager::EGO_COIN_REWARD_AMOUNT;
    parameters->coinPrize = GameManager::EGO_COIN_PRIZE;
    // In other game types customVisuals keeps the default of the parameter struct.
    if (GameControllerData::GetActiveGameType() == GameType::SurvivorMode) parameters->customVisuals = "SurvivorMode";
    // The result decides the way on: true stops here, so the fail screen is not opened on top of
    // the offer.
    if (ScreenManager::ShowScreen(ScreenType::EndGameOfferScreen, parameters)) return;
    // Without the offer the player still chooses between retry and skip.
    OpenFailScreen();
}

void LevelEndFlow::OpenFailScreen() {
    if (!ScreenManager::ShowScreen(ScreenType::DefaultFailScreen))
        engine::Log::Error("LevelEndFlow: the fail screen could not open; leave through the in-level menu");
}

void LevelEndFlow::OnLevelSuccessFlowComplete() {
    AdManagerAdapter::ShowInterstitialAd({"success", ""}, [](AdShowResult) {
        const int index = LevelHelper::GetLevelIndex();
        // With a saga start level of 20, index 19 loads the game scene and index 20 already goes
        // to the menu.
        if (index >= ConfigSystem::GetInt(ConfigKey::SagaStartLevel)) {
            SceneHandler::LoadScene(SceneType::Menu, "Level success after", true);
        } else {
            // Set before the load is requested, because the parameter is meant for the scene that
            // is about to start.
            SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, index);
            SceneHandler::LoadScene(SceneType::Game, "Level success pre", true);
        }
    });
}

void LevelEndFlow::OnLevelRetry() {
    AdManagerAdapter::ShowInterstitialAd({"fail_retry", ""}, [](AdShowResult) {
        // Comes before LoadScene, as in Restart, since it prepares what the next scene receives.
        ChallengeModeAdapter::CarryToNextScene();
        SceneHandler::LoadScene(SceneType::Game, "Level Retry Inter", true);
    });
}

void LevelEndFlow::OnReturnHome() { SceneHandler::LoadScene(SceneType::Menu, "OnReturnHome", true); }

void LevelEndFlow::OnQuit(const ParameterDictionary& parameters) {
    // Only an entry that is present, holds a bool and is true stops the quit. A missing entry,
    // another type or false goes on to the ad and the menu.
    if (const ParamValue* v = parameters.TryGet("win_streak_event_failed"))
        if (const bool* failed = v->TryGet<bool>(); failed && *failed) return;
    AdManagerAdapter::ShowInterstitialAd(
        {"home", ""}, [](AdShowResult) { SceneHandler::LoadScene(SceneType::Menu, "GameQuit", true); });
}

void LevelEndFlow::Restart() {
    ChallengeModeAdapter::CarryToNextScene();
    SceneHandler::LoadScene(SceneType::Game, "", true);
}

}  // namespace quorlin
