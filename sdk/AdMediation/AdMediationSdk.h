#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace sdk {

// What the SDK reports about one loaded or shown advertisement.
struct AdWaterfallInfo {
    std::string name;
    int64_t latencyMillis = 0;
};
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "REWARDED" or "INTER"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    std::string dspName;
    std::string revenuePrecision;  // "exact"
    double revenue = 0;            // US dollars
    std::optional<AdWaterfallInfo> waterfall;
};

enum class AdErrorCode {
    NoFill = 204,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NotInitialized = -5,
    DisplayFailed = -4205
};
std::string_view AdErrorCodeName(AdErrorCode code);
struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

enum class AdFormat { Rewarded, Interstitial, Banner };

// Stand-in of the ad-mediation SDK, as a game sees it on a phone with a
// working network.
//
// Initialisation needs the SDK key (86 letters, digits, '_' or '-'; with any
// other key the SDK never becomes ready, as the real one does not) and
// answers asynchronously through OnSdkInitialized. Each ad unit loads one
// advertisement at a time: a load answers a little later with a loaded ad, or
// with a failure while the network has no fill. A shown advertisement is an
// overlay over the game ("AdOverlay" with its "Countdown" text and
// "CloseButton"): a rewarded one pays its reward when the countdown ends, and
// either kind may be closed at any moment; closing reports it hidden. Its
// revenue is reported from the SDK's own worker thread when it is displayed.
//
// The privacy switches stay unset until the program sets them, as on a phone
// at a fresh start. Every callback but the revenue one runs on the main
// thread in a later frame.
class AdMediationSdk {
public:
    static void SetDoNotSell(bool doNotSell);
    static void SetHasUserConsent(bool hasUserConsent);
    static std::optional<bool> DoNotSell();
    static std::optional<bool> HasUserConsent();

    static void SetSdkKey(const std::string& key);
    static void SetUserId(const std::string& userId);
    static void InitializeSdk();
    static bool IsInitialized();
    static engine::Event<>& OnSdkInitialized();
    static bool IsTablet();
    // The consent to one vendor of the additional-consent list; none while unknown.
    static std::optional<bool> GetAdditionalConsentStatus(int vendorId);
    static void SetDataProcessingOptions(const std::string& network, std::vector<std::string> options);
    static std::vector<std::string> DataProcessingOptions(const std::string& network);
    static void ShowMediationDebugger();
    static bool IsMediationDebuggerShown();

    struct UnitCallbacks {
        std::function<void(const std::string& unitId, const AdInfo&)> onLoaded;
        std::function<void(const std::string& unitId, const AdError&)> onLoadFailed;
        std::function<void(const std::string& unitId, const AdInfo&)> onDisplayed;
        std::function<void(const std::string& unitId, const AdInfo&)> onClicked;
        std::function<void(const std::string& unitId, const AdInfo&)> onHidden;
        std::function<void(const std::string& unitId, const AdError&, const AdInfo&)> onDisplayFailed;
        std::function<void(const std::string& unitId, const AdInfo&)> onRewardReceived;  // rewarded only
        // Runs on the SDK's worker thread, not on the main thread.
        std::function<void(const std::string& unitId, const AdInfo&)> onRevenuePaid;
    };
    // The callbacks of every unit of a format; a later call replaces them.
    static void SetCallbacks(AdFormat format, UnitCallbacks callbacks);
    static void LoadAd(AdFormat format, const std::string& unitId);
    static bool IsAdReady(AdFormat format, const std::string& unitId);
    static void ShowAd(AdFormat format, const std::string& unitId, const std::string& placement = "");

    // The banner of a unit: created hidden at its position, it loads at once
    // and then refreshes by itself every refresh interval while it exists,
    // each refresh reported as a new loaded callback (a failed one while the
    // network has no fill). While it is shown and holds an advertisement it
    // is drawn over the game ("BannerAd" with its "Banner" strip) and every
    // displayed advertisement pays its revenue from the worker thread.
    // Creating a unit's banner again replaces its view (hidden again).
    enum class BannerPosition { BottomCenter };
    struct BannerCallbacks {
        std::function<void(const std::string& unitId, const AdInfo&)> onLoaded;
        std::function<void(const std::string& unitId, const AdError&)> onLoadFailed;
        std::function<void(const std::string& unitId, const AdInfo&)> onClicked;
        std::function<void(const std::string& unitId, const AdInfo&)> onExpanded;
        std::function<void(const std::string& unitId, const AdInfo&)> onCollapsed;
        // Runs on the SDK's worker thread, not on the main thread.
        std::function<void(const std::string& unitId, const AdInfo&)> onRevenuePaid;
    };
    static void SetBannerCallbacks(BannerCallbacks callbacks);
    static void CreateBanner(const std::string& unitId, BannerPosition position);
    // Components from 0 to 1.
    static void SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b, float a);
    static void ShowBanner(const std::string& unitId);
    static void HideBanner(const std::string& unitId);
    // A parameter handed to the networks with the unit's next loads.
    static void SetLocalExtraParameter(const std::string& unitId, const std::string& key, const std::string& value);

    // --- Steering by tests and the host.
    // How often a banner refreshes (default 30 s).
    static void SetBannerRefreshSeconds(double seconds);
    static bool IsBannerCreated(const std::string& unitId);
    // How many times the unit's banner was created in this run.
    static int BannerCreateCount(const std::string& unitId);
    // Asked to show and holding an advertisement: it is on screen.
    static bool IsBannerShowing(const std::string& unitId);
    static std::array<float, 4> BannerBackgroundColor(const std::string& unitId);
    // The value of a local extra parameter of a unit; none when unset.
    static std::optional<std::string> LocalExtraParameter(const std::string& unitId, const std::string& key);
    // A tap on the banner on screen; false when none shows.
    static bool PressBanner();
    // Off: the network has nothing to show: a loaded ad expires (reported as
    // a failed load) and loads fail with NoFill. On (the default): loads fill.
    static void SetFill(bool fill);
    static bool HasFill();
    // The next show fails to display (the loaded ad is used up).
    static void FailNextDisplay();
    // The initialisation under way or the next one answers after `seconds`
    // (default 0: in the next Update phase); below 0 it never answers.
    static void SetInitDelay(double seconds);
    static void SetTablet(bool tablet);
    static void SetAdditionalConsentStatus(int vendorId, std::optional<bool> consent);
    // The revenue of the next loaded ad, in US dollars.
    static void SetNextRevenue(double usd);
    // How long an advertisement's countdown runs (default 5 s).
    static void SetAdDuration(double seconds);
    static bool IsShowing();
    static std::string ShowingUnitId();
    // The overlay's close button, as a tap on it; false when nothing shows.
    static bool PressClose();
    // Waits (real time, at most `timeoutSeconds`) until the worker thread has
    // made every revenue report asked of it; false on a time-out.
    static bool WaitForRevenueReports(double timeoutSeconds);
};

}  // namespace sdk
