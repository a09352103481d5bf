/*
 * Records in memory what a game reports to the attribution SDK: events, purchases, ad revenue and
 * log lines, which the accessors then hand back. InitSDK has to precede StartSDK, since a start
 * without it is ignored, and it also supplies the listener. The Fire methods send conversion and
 * app-open results to that listener through Deliver, which posts them to the main-thread
 * dispatcher. Everything shares one State, where only the ad revenue list has a lock; the device
 * id is kept in PlayerPrefs instead, so it can be found again later.
 */
#include "sdk/Attribution/AttributionSdk.h"

#include <fmt/format.h>

#include <mutex>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Statics.h"

namespace sdk {
namespace {
// Changing this key would make an existing install generate a new device id.
constexpr const char* kDeviceIdKey = "sdk_attribution_device_id";

struct State {
    bool initialized = false;
    bool started = false;
    bool adRevenueStarted = false;
    bool debug = true;
    bool adRevenueDebug = true;
    std::string devKey;
    std::string appId;
    std::string customerUserId;
    // Not owned: the object has to stay alive while it is registered here, because deliveries call
    // it through this pointer.
    IAttributionConversionListener* listener = nullptr;
    std::string failNextStart;
    std::vector<AttributionSdk::SentEvent> sent;
    std::vector<AttributionSdk::PurchaseReport> purchases;
    // Guards adRevenue alone, because ad revenue may be reported from a worker thread, as the
    // mediation SDK's revenue callback is.
    std::mutex adRevenueMutex;
    std::vector<AttributionSdk::AdRevenueReport> adRevenue;
    std::vector<std::pair<std::string, std::string>> log;
};
State& S() { return engine::StaticState<State>::Get(); }

// The listener is looked up when the posted call runs, not when it is queued. If InitSDK replaces
// it in between, the new one gets the call; if it is null, the call is dropped silently.
template <class F>
void Deliver(F call) {
    engine::MainThreadDispatcher::Post([call] {
        if (auto* listener = S().listener) call(*listener);
    });
}
}  // namespace

// Throws std::invalid_argument both for text that does not parse and for valid JSON of another
// kind, such as [1,2], so a returned value is always an object.
nlohmann::json AttributionSdk::CallbackStringToDictionary(const std::string& text) {
    std::string error;
    auto doc = engine::JsonReader::Parse(text, error);
    if (!doc) throw std::invalid_argument("conversion data is not JSON: " + error);
    if (!doc->is_object()) throw std::invalid_argument("conversion data is not a JSON object");
    return std::move(*doc);
}

// A repeated call replaces the keys and the listener. An empty developer key only warns; the SDK
// still counts as initialized.
void AttributionSdk::InitSDK(const std::string& devKey, const std::string& appId,
                             IAttributionConversionListener* listener) {
    State& s = S();
    s.initialized = true;
    s.devKey = devKey;
    s.appId = appId;
    s.listener = listener;
    if (devKey.empty()) engine::Log::Warning("[attribution sdk] no developer key: events will not be attributed");
}

void AttributionSdk::StartSDK() {
    State& s = S();
    // An armed failure comes before the init check, so it is thrown and used up even when InitSDK
    // was never called. It is cleared first, so the following start can succeed.
    if (!s.failNextStart.empty()) {
        const std::string message = std::move(s.failNextStart);
        s.failNextStart.clear();
        throw std::runtime_error(message);
    }
    if (!s.initialized) {
        engine::Log::Warning("[attribution sdk] start before init ignored");
        return;
    }
    s.started = true;
}

void AttributionSdk::StartAdRevenue() { S().adRevenueStarted = true; }
void AttributionSdk::SetIsDebug(bool debug) { S().debug = debug; }
void AttributionSdk::SetAdRevenueIsDebug(bool debug) { S().adRevenueDebug = debug; }
void AttributionSdk::SetCustomerUserId(const std::string& id) { S().customerUserId = id; }

std::string AttributionSdk::GetAppsFlyerId() {
    // Once an id is stored it is returned unchanged, so later calls agree with the first.
    if (auto stored = engine::PlayerPrefs::GetStringOrNull(kDeviceIdKey)) return *stored;
    // Install time in milliseconds and 19 random digits, the shape of the phone SDK's id.
    std::string digits;
    // The first digit is drawn from 1 to 9, so the number never starts with zero. The upper bound
    // 10 has to be exclusive, as '0' + 10 would be ':'. A result looks like
    // 1700000000000-4820193756102938475.
    for (int i = 0; i < 19; ++i) digits += static_cast<char>('0' + engine::Random::Range(i == 0 ? 1 : 0, 10));
    const std::string id = fmt::format("{}-{}", engine::Clock::UtcNowMilliseconds(), digits);
    engine::PlayerPrefs::SetString(kDeviceIdKey, id);
    return id;
}

void AttributionSdk::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
    S().sent.push_back({eventName, values});
}

void AttributionSdk::ValidateAndSendInAppPurchase(const std::string& validationKey, const std::string& signature,
                                                  const std::string& purchaseData, const std::string& price,
                                                  const std::string& currency,
                                                  const std::map<std::string, std::string>& additionalParameters) {
    if (validationKey.empty()) engine::Log::Warning("[attribution sdk] purchase report without a validation key");
    // Recorded even when the validation key is empty. The values are matched to the fields of
    // PurchaseReport by position, so their order must follow its declaration.
    S().purchases.push_back({validationKey, signature, purchaseData, price, currency, additionalParameters});
}

void AttributionSdk::LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                                  double revenue, const std::string& currency,
                                  const std::map<std::string, std::string>& additionalParameters) {
    State& s = S();
    std::lock_guard lock(s.adRevenueMutex);
    s.adRevenue.push_back({monetizationNetwork, mediationNetwork, revenue, currency, additionalParameters});
}

const std::vector<AttributionSdk::PurchaseReport>& AttributionSdk::PurchaseReports() { return S().purchases; }

// Returns a copy, made while the lock is held. A reference, as PurchaseReports gives, would be
// read after the lock is released, while another thread might be appending.
std::vector<AttributionSdk::AdRevenueReport> AttributionSdk::AdRevenueReports() {
    State& s = S();
    std::lock_guard lock(s.adRevenueMutex);
    return s.adRevenue;
}

void AttributionSdk::AFLog(const std::string& method, const std::string& text) {
    // The line is kept whatever the debug switch says; the switch only decides whether it is also
    // printed.
    S().log.emplace_back(method, text);
    if (S().debug) engine::Log::Info(fmt::format("[attribution sdk] {}: {}", method, text));
}

// This reference and the one from LogLines are live views: later calls add to them, and that
// growth can invalidate iterators and element references.
const std::vector<AttributionSdk::SentEvent>& AttributionSdk::SentEvents() { return S().sent; }
const std::vector<std::pair<std::string, std::string>>& AttributionSdk::LogLines() { return S().log; }
bool AttributionSdk::IsInitialized() { return S().initialized; }
bool AttributionSdk::IsStarted() { return S().started; }
bool AttributionSdk::IsAdRevenueStarted() { return S().adRevenueStarted; }
// True while either switch is on. Both start on, so SetIsDebug(false) alone still leaves this
// true.
bool AttributionSdk::IsDebug() { return S().debug || S().adRevenueDebug; }
const std::string& AttributionSdk::DevKey() { return S().devKey; }
const std::string& AttributionSdk::CustomerUserId() { return S().customerUserId; }
// An empty message disarms a pending failure, since StartSDK tests for a non-empty text.
void AttributionSdk::FailNextStart(const std::string& message) { S().failNextStart = message; }

void AttributionSdk::FireConversionDataSuccess(const std::string& conversionData) {
    // The text is captured by value because the caller's string may be gone when the posted call
    // runs; the other three Fire methods do the same.
    Deliver([conversionData](IAttributionConversionListener& l) { l.onConversionDataSuccess(conversionData); });
}
void AttributionSdk::FireConversionDataFail(const std::string& error) {
    Deliver([error](IAttributionConversionListener& l) { l.onConversionDataFail(error); });
}
void AttributionSdk::FireAppOpenAttribution(const std::string& attributionData) {
    Deliver([attributionData](IAttributionConversionListener& l) { l.onAppOpenAttribution(attributionData); });
}
void AttributionSdk::FireAppOpenAttributionFailure(const std::string& error) {
    Deliver([error](IAttributionConversionListener& l) { l.onAppOpenAttributionFailure(error); });
}

}  // namespace sdk
