/*
 * Decides when a rating prompt is due and runs the store review as a coroutine on one persistent
 * component. RequestStoreReview parks the caller's completion in _pending; the end of
 * ReviewRoutine, a failed start or OnDestroy, whichever comes first, moves it out and runs it.
 * Init has to run before Instance can return a manager.
 */
#include "game/Modules/UI/RateUs/RateUsManager.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/InAppReview/InAppReview.h"

namespace quorlin {
namespace {
using Review = sdk::InAppReview;

struct State {
    engine::Tracked<RateUsManager> instance;
};
State& S() { return engine::StaticState<State>::Get(); }

struct Answer {
    bool done = false;
    Review::ReviewErrorCode code = Review::ReviewErrorCode::NoError;
    std::optional<Review::ReviewInfo> info;
};

void LogError(Review::ReviewErrorCode code) { engine::Log::Error(Review::ErrorCodeName(code)); }

// The store's two asynchronous steps, waited for frame by frame.
engine::Routine ReviewRoutine(std::function<void()>* pending) {
    // Shared with the callback, so a late reply from the store still has a place to be written
    // after the routine is gone.
    auto request = std::make_shared<Answer>();
    Review::RequestReviewFlow([request](Review::ReviewErrorCode code, std::optional<Review::ReviewInfo> info) {
        request->done = true;
        request->code = code;
        request->info = info;
    });
    auto requested = engine::WaitUntil([request] { return request->done; });
    co_await requested;
    // A reply without an error but also without review information counts as a failure and is
    // logged as InvalidReviewInfo.
    if (request->code != Review::ReviewErrorCode::NoError || !request->info) {
        LogError(request->code != Review::ReviewErrorCode::NoError ? request->code
                                                                   : Review::ReviewErrorCode::InvalidReviewInfo);
    } else {
        // Saved before the launch, so the prompt does not come due again even if the review flow
        // then fails.
        PersistenceManager::Set(RateUsManager::PersistedTypes::IsRated, true);
        auto launch = std::make_shared<Answer>();
        Review::LaunchReviewFlow(*request->info, [launch](Review::ReviewErrorCode code) {
            launch->done = true;
            launch->code = code;
        });
        auto launched = engine::WaitUntil([launch] { return launch->done; });
        co_await launched;
        if (launch->code != Review::ReviewErrorCode::NoError) LogError(launch->code);
    }
    // Emptied before the call, so the completion may request another review without being turned
    // away by the guard in RequestStoreReview.
    auto complete = std::move(*pending);
    *pending = nullptr;
    if (complete) complete();
}
}  // namespace

void RateUsManager::Init() {
    if (S().instance) return;
    engine::GameObject* go = engine::GameObject::Create("RateUsManager");
    engine::GameObject::DontDestroyOnLoad(go);
    S().instance = go->AddComponent<RateUsManager>();
}

RateUsManager* RateUsManager::Instance() { return S().instance.Get(); }

// With the defaults, index 7 gives 0 % 30 = 0 and is due, while index 8 gives 1 and index 5 gives
// -2, so neither is. A frequency of zero or less turns the prompt off and keeps the remainder from
// dividing by zero.
bool RateUsManager::ShouldShowRateUs() const {
    // C++'s remainder takes the sign of the dividend, as the rule wants.
    const int level = LevelHelper::GetLevelIndex();
    return frequency > 0 && (level - startLevel - 1) % frequency == 0 &&
           !PersistenceManager::Get(PersistedTypes::IsRated);
}

void RateUsManager::RequestStoreReview(std::function<void()> onComplete) {
    if (_pending) {
        // One review at a time; the second caller is not kept waiting.
        engine::Log::Error("RateUsManager: a store review is already under way");
        if (onComplete) onComplete();
        return;
    }
    _pending = std::move(onComplete);
    // A routine that did not start cannot run the completion, so it runs here.
    if (!StartRoutine(ReviewRoutine(&_pending))) {
        auto complete = std::move(_pending);
        _pending = nullptr;
        if (complete) complete();
    }
}

void RateUsManager::OnDestroy() {
    // The routine dies with the object; its caller must not wait for ever.
    auto complete = std::move(_pending);
    _pending = nullptr;
    if (complete) complete();
}

}  // namespace quorlin
