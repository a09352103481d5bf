/*
 * Imitates a consent service from settings held in one shared state. The setters decide what
 * Initialize and RequestTrackingAuthorizationStatus will report, and ShowFirstLayer parks its
 * callback until AnswerFirstLayer takes it. Results go out through the main thread dispatcher
 * instead of being called directly, so a caller gets control back before its callback is posted
 * onward to run.
 */
#include "sdk/Consent/ConsentSdk.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/MainThreadDispatcher.h"
#include "engine/Statics.h"

namespace sdk {
namespace {
struct State {
    std::string location;
    bool shouldCollectConsent = true;
    std::string initializationError;
    ConsentSdk::AuthorizationStatus trackingStatus = ConsentSdk::AuthorizationStatus::NotDetermined;
    // When set, ShowFirstLayer answers itself with this and waits for nobody.
    std::optional<ConsentSdk::UserResponse> automaticAnswer;
    // Doubles as the flag for a shown layer: it is non-empty from ShowFirstLayer until an answer
    // takes it.
    std::function<void(const ConsentSdk::UserResponse&)> pendingDismiss;
    int initializeCount = 0;
};
State& S() { return engine::StaticState<State>::Get(); }

// The size must match the number of codes. A larger size would add empty entries, and those would
// match an empty location, which must not require a banner.
constexpr std::array<std::string_view, 32> kBannerCountries{
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};
}  // namespace

void ConsentSdk::Initialize(std::function<void(const ConsentStatus&)> onReady,
                            std::function<void(const std::string&)> onError) {
    State& s = S();
    // Failed initialisations are counted as well.
    ++s.initializeCount;
    if (!s.initializationError.empty()) {
        // The message is copied now, so changing the setting before the callback runs does not
        // alter this result. On this path onReady is not called.
        engine::MainThreadDispatcher::Post([onError = std::move(onError), message = s.initializationError] {
            if (onError) onError(message);
        });
        return;
    }
    ConsentStatus status;
    status.geolocationRuleset.bannerRequiredAtLocation = IsBannerRequiredAt(s.location);
    status.shouldCollectConsent = s.shouldCollectConsent;
    // The status is a snapshot by value: a later SetLocation affects only later calls.
    engine::MainThreadDispatcher::Post([onReady = std::move(onReady), status] {
        if (onReady) onReady(status);
    });
}

void ConsentSdk::ShowFirstLayer(std::function<void(const UserResponse&)> onDismiss) {
    State& s = S();
    // The callback must be stored before the automatic answer is tried, since AnswerFirstLayer
    // looks for it here. An empty callback leaves the layer counted as not shown.
    s.pendingDismiss = std::move(onDismiss);
    if (s.automaticAnswer) AnswerFirstLayer(*s.automaticAnswer);
}

void ConsentSdk::RequestTrackingAuthorizationStatus(std::function<void(AuthorizationStatus)> callback) {
    engine::MainThreadDispatcher::Post([callback = std::move(callback), status = S().trackingStatus] {
        if (callback) callback(status);
    });
}

const char* ConsentSdk::UserInteractionName(UserInteraction interaction) {
    switch (interaction) {
        case UserInteraction::AcceptAll: return "AcceptAll";
        case UserInteraction::DenyAll: return "DenyAll";
        case UserInteraction::Granular: return "Granular";
        case UserInteraction::NoInteraction: return "NoInteraction";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return "NoInteraction";
}

const char* ConsentSdk::AuthorizationStatusName(AuthorizationStatus status) {
    switch (status) {
        case AuthorizationStatus::NotDetermined: return "NotDetermined";
        case AuthorizationStatus::Restricted: return "Restricted";
        case AuthorizationStatus::Denied: return "Denied";
        case AuthorizationStatus::Authorized: return "Authorized";
    }
    return "NotDetermined";
}

void ConsentSdk::SetLocation(const std::string& countryCode) { S().location = countryCode; }
bool ConsentSdk::IsBannerRequiredAt(const std::string& countryCode) {
    // The match is exact and case-sensitive: "DE" is found, "de" and an empty code are not.
    return std::find(kBannerCountries.begin(), kBannerCountries.end(), countryCode) != kBannerCountries.end();
}
void ConsentSdk::SetShouldCollectConsent(bool collect) { S().shouldCollectConsent = collect; }
void ConsentSdk::SetInitializationError(const std::string& message) { S().initializationError = message; }
void ConsentSdk::SetTrackingAuthorizationStatus(AuthorizationStatus status) { S().trackingStatus = status; }
void ConsentSdk::SetAutomaticAnswer(std::optional<UserResponse> response) { S().automaticAnswer = std::move(response); }
bool ConsentSdk::IsFirstLayerShown() { return static_cast<bool>(S().pendingDismiss); }
int ConsentSdk::InitializeCount() { return S().initializeCount; }

bool ConsentSdk::AnswerFirstLayer(const UserResponse& response) {
    auto dismiss = std::move(S().pendingDismiss);
    // A moved-from std::function has no specified content, so it is cleared by hand. The layer
    // thus counts as closed before the callback runs, and a second answer returns false.
    S().pendingDismiss = nullptr;
    if (!dismiss) return false;
    engine::MainThreadDispatcher::Post([dismiss = std::move(dismiss), response] { dismiss(response); });
    return true;
}

}  // namespace sdk
