#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/Attribution/IAttributionConversionListener.h"

namespace sdk {

// Stand-in for the mobile attribution SDK: initialised with a developer key
// and a conversion listener, started, given the customer user id, sent named
// events with text values. It keeps a device id of its own across runs.
// Conversion callbacks are fired by a test or the host and reach the listener
// on the main thread in the next frame, as the phone plugin delivers them.
class AttributionSdk {
public:
    static void InitSDK(const std::string& devKey, const std::string& appId, IAttributionConversionListener* listener);
    // Throws std::runtime_error when a failure was steered with FailNextStart, as
    // the phone SDK throws from a broken start.
    static void StartSDK();
    static void StartAdRevenue();
    static void SetIsDebug(bool debug);
    static void SetAdRevenueIsDebug(bool debug);
    static void SetCustomerUserId(const std::string& id);
    // The SDK's own device id, made on first use and kept.
    static std::string GetAppsFlyerId();
    static void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values);
    // The SDK's reading of a conversion text: its members in order. Throws
    // std::invalid_argument when the text is not a JSON object.
    static nlohmann::json CallbackStringToDictionary(const std::string& text);
    // A store purchase, for the attribution service to validate against the
    // store with the validation key and report.
    static void ValidateAndSendInAppPurchase(const std::string& validationKey, const std::string& signature,
                                             const std::string& purchaseData, const std::string& price,
                                             const std::string& currency,
                                             const std::map<std::string, std::string>& additionalParameters);
    // The revenue of one advertisement impression. Safe from any thread: the
    // ad SDK reports revenue from its own.
    static void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                             double revenue, const std::string& currency,
                             const std::map<std::string, std::string>& additionalParameters);
    // The SDK's own log.
    static void AFLog(const std::string& method, const std::string& text);

    // What a test or the host can see and steer.
    struct SentEvent {
        std::string name;
        std::map<std::string, std::string> values;
    };
    static const std::vector<SentEvent>& SentEvents();
    struct PurchaseReport {
        std::string validationKey, signature, purchaseData, price, currency;
        std::map<std::string, std::string> additionalParameters;
    };
    static const std::vector<PurchaseReport>& PurchaseReports();
    struct AdRevenueReport {
        std::string monetizationNetwork, mediationNetwork;
        double revenue = 0;
        std::string currency;
        std::map<std::string, std::string> additionalParameters;
    };
    // A copy: reports may arrive from another thread meanwhile.
    static std::vector<AdRevenueReport> AdRevenueReports();
    static const std::vector<std::pair<std::string, std::string>>& LogLines();
    static bool IsInitialized();
    static bool IsStarted();
    static bool IsAdRevenueStarted();
    static bool IsDebug();
    static const std::string& DevKey();
    static const std::string& CustomerUserId();
    static void FailNextStart(const std::string& message);
    static void FireConversionDataSuccess(const std::string& conversionData);
    static void FireConversionDataFail(const std::string& error);
    static void FireAppOpenAttribution(const std::string& attributionData);
    static void FireAppOpenAttributionFailure(const std::string& error);
};

}  // namespace sdk
