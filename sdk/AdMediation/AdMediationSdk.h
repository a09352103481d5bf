#pragma once
#include <optional>

namespace sdk {

// Stand-in of the ad-mediation SDK's privacy switches. Each switch stays
// unset until the program sets it, as on a phone at a fresh start.
class AdMediationSdk {
public:
    static void SetDoNotSell(bool doNotSell);
    static void SetHasUserConsent(bool hasUserConsent);

    static std::optional<bool> DoNotSell();
    static std::optional<bool> HasUserConsent();
};

}  // namespace sdk
