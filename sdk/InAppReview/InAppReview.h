#pragma once
#include <functional>
#include <optional>

namespace sdk {

// Stand-in for the store's in-app review SDK. Asking for review information
// answers in a later frame, on the main thread, as the real SDK does; the
// review flow then shows the store's rating overlay until the player closes
// it. The store never says whether the player rated, only whether the flow
// could run. Tests and the host steer the error codes.
class InAppReview {
public:
    enum class ReviewErrorCode {
        NoError = 0,
        PlayStoreNotFound = 1,
        ErrorRequestingFlow = 2,
        InvalidRequest = 3,
        InvalidReviewInfo = 4,
        ErrorLaunchingFlow = 5,
    };
    // What a successful request hands back for the launch.
    struct ReviewInfo {
        int id = 0;
    };

    static void RequestReviewFlow(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done);
    // `done` runs once the overlay is closed, or with the error in a later
    // frame when the flow cannot run.
    static void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done);
    static const char* ErrorCodeName(ReviewErrorCode code);

    // --- Steering and reading by the host and tests ---
    // The code the next requests (or launches) answer with; NoError by default.
    static void SetRequestError(ReviewErrorCode code);
    static void SetLaunchError(ReviewErrorCode code);
    static bool IsOverlayShown();
    // The player closes the overlay; false when none is shown.
    static bool CloseOverlay();
    static int RequestCount();
    static int LaunchCount();
};

}  // namespace sdk
