/*
 * Plays the store's review flow with a dialog built from the engine's own UI objects. A request
 * hands out a numbered ReviewInfo, and a launch with it either posts an error or keeps the
 * caller's callback and shows the overlay. CloseOverlay, reached from the dialog's button or
 * called directly, takes the overlay down and then runs that callback. The shared state holds one
 * overlay and one waiting callback, so a second launch is refused while the first is open.
 */
#include "sdk/InAppReview/InAppReview.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"
#include "engine/Text.h"

namespace sdk {
namespace {
using Code = InAppReview::ReviewErrorCode;

// Ids start at 1, which leaves a default ReviewInfo, with id 0, recognisable as not coming from a
// request. The fields overlay, onClosed and clicks belong to the one open dialog and are set and
// cleared together.
struct State {
    Code requestError = Code::NoError;
    Code launchError = Code::NoError;
    int requests = 0;
    int launches = 0;
    int nextInfo = 1;
    engine::Tracked<engine::GameObject> overlay;
    std::function<void(Code)> onClosed;
    engine::Subscriptions clicks;
};
State& S() { return engine::StaticState<State>::Get(); }

engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateWithRect(name, parent);
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return go;
}

// The label is no raycast target, so a tap on the button's text goes to the button beneath it.
void AddText(engine::GameObject* go, const std::string& text, int size, engine::Color color) {
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
}

// The store's own rating dialog, drawn over the game on a kept canvas.
void ShowOverlay() {
    engine::GameObject* root = engine::GameObject::CreateWithRect("InAppReview");
    // Without this a scene change would take the dialog and its button away while onClosed still
    // waits.
    engine::GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingLayerName("Collect");
    canvas->SetSortingOrder(31000);
    root->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* dim = engine::GameObject::CreateWithRect("Dim", root->GetTransform());
    dim->GetRectTransform()->Stretch();
    dim->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
    // Sizes and offsets fit together: counting offsets as row centres, title and stars stand 140
    // apart with half heights of 50 and 60, which leaves a gap of 30. Check the neighbours when a
    // row is moved or enlarged.
    engine::GameObject* panel = Rect("Panel", root->GetTransform(), {0, 0}, {860, 620});
    panel->AddComponent<engine::Image>()->SetColor({0.97f, 0.97f, 0.99f});
    AddText(Rect("Title", panel->GetTransform(), {0, 200}, {780, 100}), "Rate this app", 54, {0.1f, 0.1f, 0.15f});
    AddText(Rect("Stars", panel->GetTransform(), {0, 60}, {780, 120}), "\u2605\u2605\u2605\u2605\u2605", 90,
            {0.95f, 0.7f, 0.1f});
    AddText(Rect("Note", panel->GetTransform(), {0, -60}, {780, 80}), "Your review is public on the store.", 34,
            {0.35f, 0.35f, 0.4f});
    engine::GameObject* close = Rect("CloseButton", panel->GetTransform(), {0, -210}, {420, 120});
    close->AddComponent<engine::Image>()->SetColor({0.1f, 0.45f, 0.85f});
    // The button takes the same path as a direct CloseOverlay call, so the callback and the
    // cleanup are alike for both. The subscription is kept in the state for CloseOverlay to clear.
    S().clicks.Add(close->AddComponent<engine::Button>()->OnClick().Subscribe([] { InAppReview::CloseOverlay(); }));
    AddText(Rect("Label", close->GetTransform(), {0, 0}, {420, 120}), "NOT NOW", 44, engine::Color::White());
    S().overlay = root;
}
}  // namespace

void InAppReview::RequestReviewFlow(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done) {
    ++S().requests;
    // Code and id are fixed at the call, so a later SetRequestError does not change an answer
    // already posted. A failing request uses up an id as well.
    const Code code = S().requestError;
    const int id = S().nextInfo++;
    engine::MainThreadDispatcher::Post([done = std::move(done), code, id] {
        if (!done) return;
        if (code == Code::NoError)
            done(code, ReviewInfo{id});
        else
            done(code, std::nullopt);
    });
}

void InAppReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) {
    ++S().launches;
    // An id of 0 or less wins over the steered error. Other ids are accepted without comparing
    // them with those handed out, so one ReviewInfo can launch more than once.
    const Code code = info.id <= 0 ? Code::InvalidReviewInfo : S().launchError;
    if (code != Code::NoError || IsOverlayShown()) {
        // With no other error, the reason for refusing is the open overlay. The callback of the
        // first launch stays in onClosed untouched.
        const Code answer = code != Code::NoError ? code : Code::ErrorLaunchingFlow;
        engine::MainThreadDispatcher::Post([done = std::move(done), answer] {
            if (done) done(answer);
        });
        return;
    }
    S().onClosed = std::move(done);
    ShowOverlay();
}

const char* InAppReview::ErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case Code::NoError: return "NoError";
        case Code::PlayStoreNotFound: return "PlayStoreNotFound";
        case Code::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case Code::InvalidRequest: return "InvalidRequest";
        case Code::InvalidReviewInfo: return "InvalidReviewInfo";
        case Code::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return "Unknown";
}

void InAppReview::SetRequestError(ReviewErrorCode code) { S().requestError = code; }
void InAppReview::SetLaunchError(ReviewErrorCode code) { S().launchError = code; }
bool InAppReview::IsOverlayShown() { return static_cast<bool>(S().overlay); }

bool InAppReview::CloseOverlay() {
    if (!S().overlay) return false;
    engine::GameObject::Destroy(S().overlay.Get());
    // The state is emptied before the callback runs, so the callback can launch another flow:
    // IsOverlayShown() is already false, and the new onClosed is not wiped afterwards.
    S().overlay = {};
    S().clicks.Clear();
    auto done = std::move(S().onClosed);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    S().onClosed = nullptr;
    // Runs inside this call, unlike launch errors, which are posted. It reports NoError however
    // the dialog was closed.
    if (done) done(Code::NoError);
    return true;
}

int InAppReview::RequestCount() { return S().requests; }
int InAppReview::LaunchCount() { return S().launches; }

}  // namespace sdk
