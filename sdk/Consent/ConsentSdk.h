#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// Stand-in of the consent-management SDK: it decides by its geolocation rule
// set whether a consent banner is required where the player is, shows its
// first consent layer and hands back the player's answer, and asks the system
// for the tracking authorisation. Answers come back on the main thread in a
// later frame, as the real SDK's do.
class ConsentSdk {
public:
    struct GeolocationRuleset {
        bool bannerRequiredAtLocation = false;
    };
    struct ConsentStatus {
        GeolocationRuleset geolocationRuleset;
        bool shouldCollectConsent = false;
    };
    struct ServiceConsent {
        std::string dataProcessor;
        bool status = false;
    };
    enum class UserInteraction { AcceptAll, DenyAll, Granular, NoInteraction };
    struct UserResponse {
        std::vector<ServiceConsent> consents;
        UserInteraction userInteraction = UserInteraction::NoInteraction;
        std::string controllerId;
    };
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

    static void Initialize(std::function<void(const ConsentStatus&)> onReady,
                           std::function<void(const std::string&)> onError);
    // The layer stays up until the player answers (AnswerFirstLayer).
    static void ShowFirstLayer(std::function<void(const UserResponse&)> onDismiss);
    static void RequestTrackingAuthorizationStatus(std::function<void(AuthorizationStatus)> callback);

    static const char* UserInteractionName(UserInteraction interaction);
    static const char* AuthorizationStatusName(AuthorizationStatus status);

    // --- Steering by the host and tests ---
    // Where the rule set places the player: a banner is required in the
    // countries of the rule set (the EU and EEA, the UK, Switzerland) and
    // nowhere else; no location means no banner.
    static void SetLocation(const std::string& countryCode);
    static bool IsBannerRequiredAt(const std::string& countryCode);
    static void SetShouldCollectConsent(bool collect);  // true by default
    // A non-empty message makes the next initialisations fail with it.
    static void SetInitializationError(const std::string& message);
    static void SetTrackingAuthorizationStatus(AuthorizationStatus status);
    // Given, the first layer is answered with it at once (a host without a player).
    static void SetAutomaticAnswer(std::optional<UserResponse> response);

    static bool IsFirstLayerShown();
    // The player answers the shown layer; false when none is shown.
    static bool AnswerFirstLayer(const UserResponse& response);
    static int InitializeCount();
};

}  // namespace sdk
