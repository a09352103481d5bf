/*
 * Starts the program up to working purchases and advertisements, and gives tests short ways to
 * buy, enter the menu and read results. StartProgram must run before EventNames or Count, since it
 * creates the analytics recorder they read. Waiting is counted in frames, not in real time.
 */
#include "tests/support/EconomyFixture.h"

#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin::test {

void EconomyFixture::SetUp() { AppFixture::SetUp(); }

bool EconomyFixture::StartProgram(double seconds) {
    // Answers and the recorder are renewed on each start, so after RestartProgram a test sees only
    // the new run's results.
    answers.clear();
    StartupHookRunner::RunBeforeFirstScene({kStartupRoadHook});
    analytics = AddRecordingPlatform();
    LoadQuietFirstScene();
    TickFrames(1);
    StartupHookRunner::RunAfterFirstScene();
    Initializer::Initialize([] {});
    return TickUntil(
        [] {
            return Initializer::IsInitCompleted(InitializableType::InAppPurchasing) &&
                   Initializer::IsInitCompleted(InitializableType::InAppAdvertisement);
        },
        seconds);
}

bool EconomyFixture::RestartProgram(double seconds) {
    Restart();
    return StartProgram(seconds);
}

void EconomyFixture::Buy(IAPItemType type, const std::string& source) {
    // The answer is appended whenever the callback runs, so a test may have to tick frames before
    // it reads `answers`.
    IAPHelper::StartPurchase(type, source, [this](IAPResultType result) { answers.push_back(result); });
}

void EconomyFixture::ToMenu() {
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    // Gives up after 900 frames; the assertion below then reports the scene that is current
    // instead.
    for (int i = 0; i < 900 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
    Tick(0.5);
}

bool EconomyFixture::TickUntil(const std::function<bool()>& done, double seconds) {
    // Counts 60 frames to the second, so the default 12 seconds allow 720 frames.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !done(); ++i) TickFrames(1);
    // Asked once more, so a condition met by the very last frame still counts.
    return done();
}

std::vector<std::string> EconomyFixture::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics->events) names.push_back(e.name);
    return names;
}

int EconomyFixture::Coins() const { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }

}  // namespace quorlin::test
