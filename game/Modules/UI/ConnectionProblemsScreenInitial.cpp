/*
 * Carries the retry callback of a failed start-up step until it runs: on the continue press, or
 * after a delay if the popup was dropped. Each holder moves the callback out and empties its own
 * copy, so one callback is not run twice.
 */
#include "game/Modules/UI/ConnectionProblemsScreenInitial.h"

#include "engine/DelayedCall.h"
#include "engine/Log.h"
#include "game/Modules/UI/ConnectionProblemsScreenParameters.h"
#include "game/Modules/UI/ScreenButton.h"

namespace quorlin {
namespace {
void RetryLater(std::function<void()> retry) {
    if (!retry) return;
    engine::DelayedCalls::Add(ConnectionProblemsScreenInitial::UnattendedRetrySeconds, std::move(retry), true);
}
}  // namespace

void ConnectionProblemsScreenParameters::OnScreenDropped() {
    auto retry = std::move(onComplete);
    onComplete = nullptr;
    if (!retry) return;
    engine::Log::Warning("The connection popup could not open; retrying without it");
    RetryLater(std::move(retry));
}

void ConnectionProblemsScreenInitial::PrepareOnce() {
    WireScreenButton(*this, "ContinueButton", [this] {
        // The member is emptied before the retry runs; clearing it afterwards could wipe the
        // callback of a popup that the retry itself reopened.
        auto retry = std::move(onComplete);
        onComplete = nullptr;
        HideScreen();
        if (retry) retry();
    });
}

void ConnectionProblemsScreenInitial::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto* own = dynamic_cast<ConnectionProblemsScreenParameters*>(parameters.get());
    onComplete = own ? std::move(own->onComplete) : nullptr;
    // With the parameters emptied, a later OnScreenDropped on them finds nothing to retry.
    if (own) own->onComplete = nullptr;
}

void ConnectionProblemsScreenInitial::OnDroppedBySceneChange() {
    auto retry = std::move(onComplete);
    onComplete = nullptr;
    RetryLater(std::move(retry));
}

}  // namespace quorlin
