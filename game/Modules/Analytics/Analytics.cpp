/*
 * Passes events, user ids, exceptions and frame updates on to the registered destinations, and
 * starts the attribution SDK. InitInternal creates the persistent object and queues the start-up
 * item, which later calls Initialize; the object's own Start and Update handle the retention check
 * and the frame updates. State is shared through one static State, so destinations can be
 * registered before the component exists. Nothing is replayed to a destination that registers
 * late. Conversion results enter through the listener held in State and go on to
 * AttributionHelper. The install time is created by whichever method first asks for it.
 */
#include "game/Modules/Analytics/Analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeindex>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Analytics/AttributionHelper.h"
#include "game/Modules/Utility/Backend/CountryHelper.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {
using sdk::AttributionSdk;

// Receives the attribution SDK's callbacks on behalf of the core.
class ConversionListener : public sdk::IAttributionConversionListener {
public:
    void onConversionDataSuccess(const std::string& conversionData) override {
        // The raw text is sent before AttributionHelper looks at it, so it is reported even when
        // it does not parse or repeats a known campaign.
        AnalyticsManager::SendEvent("on_conversion_callback", {}, {{"conversion_data", conversionData}});
        AttributionSdk::AFLog("onConversionDataSuccess", conversionData);
        AttributionHelper::OnConversionDataSuccess(conversionData);
    }
    void onConversionDataFail(const std::string& error) override {
        AttributionSdk::AFLog("onConversionDataFail", error);
    }
    void onAppOpenAttribution(const std::string& attributionData) override {
        // Logged only; nothing in the game uses app-open attribution.
        AttributionSdk::AFLog("onAppOpenAttribution", attributionData);
    }
    void onAppOpenAttributionFailure(const std::string& error) override {
        AttributionSdk::AFLog("onAppOpenAttributionFailure", error);
    }
};

// The start-up item AnalyticsCore.
class CoreItem : public IInitializable {
public:
    void Initialize(std::function<void(InitializableType)> callback) override { Analytics::Initialize(callback); }
};

// Shared by the static methods and the component. The listener is a member here because InitSDK
// receives its address, so it has to outlive the call to Initialize.
struct State {
    engine::Tracked<Analytics> instance;
    std::string settings;
    std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms;
    std::vector<std::type_index> addedPlatformTypes;
    bool isInitialized = false;
    ConversionListener listener;
};
State& S() { return engine::StaticState<State>::Get(); }

// Calls `call` on every destination in registration order. One failing
// destination is logged and the others still run; nothing reaches the caller.
template <class F>
void ForEachPlatform(const char* what, F call) {
    // Destinations are only ever added: one registered meanwhile waits for
    // the next call, and those before it stay where they are.
    const size_t count = S().platforms.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched anew by index in each round, because a registration during a call may reallocate
        // the vector. The destination itself stays where it is, owned by its shared_ptr.
        IAnalyticsPlatform* platform = S().platforms[i].get();
        try {
            call(*platform);
        } catch (const std::exception& e) {
            // An error, not an exception report: reporting it would come back here.
            engine::Log::Error(fmt::format("[analytics] destination failed in {}: {}", what, e.what()));
        } catch (...) {
            engine::Log::Error(fmt::format("[analytics] destination failed in {}", what));
        }
    }
}

// Install time in whole UTC seconds. The default of -1 means nothing is stored yet; the first call
// then writes the present time, and later calls return that value.
int InstallTimestamp() {
    int install = PersistenceManager::Get(Analytics::PersistedTypes::InstallTs);
    if (install < 0) {
        // Divided before the narrowing: a present-day millisecond count does not fit a 32-bit int,
        // the seconds do.
        install = static_cast<int>(engine::Clock::UtcNowMilliseconds() / 1000);
        PersistenceManager::Set(Analytics::PersistedTypes::InstallTs, install);
    }
    return install;
}

// The attribution SDK's retention event for days 1 to 60 after install, once per day count.
void CheckInstallDayRetention() {
    const int64_t install = InstallTimestamp();
    // Both instants in local time share the same zone offset, so the whole
    // days between them are those between the UTC instants.
    const int64_t now = engine::Clock::UtcNowMilliseconds() / 1000;
    // Integer division counts completed days only: with 86400 seconds to a day, 180000 seconds
    // after the install give 2.
    const int64_t days = (now - install) / DateTimeUtils::DAY_SECONDS;
    // The install day itself gives 0 and sends nothing, as does a clock set back to before the
    // install.
    if (days <= 0 || days > 60) return;
    // Only the last reported day is kept, so a second start on day 5 stops here while the first
    // start on day 6 goes on.
    if (days == PersistenceManager::Get(Analytics::PersistedTypes::LastClusterDate)) return;
    PersistenceManager::Set(Analytics::PersistedTypes::LastClusterDate, static_cast<int>(days));
    AttributionSdk::SendEvent("mmp_user_retained_d" + std::to_string(days), {});
}

}  // namespace

void Analytics::InitInternal() {
    engine::Log::Info("[analytics] internal init");
    State& s = S();
    // The settings record carries nothing the program reads; a missing one is only noted.
    if (auto text = engine::Resources::LoadText("AnalyticsSettings")) {
        s.settings = *text;
    } else {
        engine::Log::Warning("[analytics] settings resource \"AnalyticsSettings\" not found");
    }
    // Repeated calls end here. A second object would update the destinations twice per frame and
    // queue the start-up item again.
    if (s.instance) return;
    engine::GameObject* core = engine::GameObject::Create("AnalyticsGO");
    engine::GameObject::DontDestroyOnLoad(core);
    s.instance = core->AddComponent<Analytics>();
    Initializer::AddToInitializables(InitializableItem(InitializableType::AnalyticsCore, InitializableType::None,
                                                       std::make_shared<CoreItem>(),
                                                       InitializationMode::HoldLoadingScreen));
}

void Analytics::Start() { CheckInstallDayRetention(); }

void Analytics::Update() {
    // Read once, so that the destinations get the same frame time.
    const float dt = engine::Clock::DeltaTime();
    ForEachPlatform("Update", [dt](IAnalyticsPlatform& p) { p.Update(dt); });
}

void Analytics::Initialize(const std::function<void(InitializableType)>& callback) {
    State& s = S();
    if (!s.isInitialized) {
        // Set before the work starts, so a failed start is not repeated, and IsInitialized means
        // that the start was attempted, not that it succeeded.
        s.isInitialized = true;
        engine::Log::Info("[analytics] init");
        try {
            const std::string userId = NuboIdHelper::GetID();
            // Every destination has the user id before anything of the
            // attribution SDK can fail.
            SetUserId(userId);
            const std::string key = SDKKeyManager::GetValueForKey(SDKSettingsKey::AppsFlyerSDKKey).value_or("");
            // The listener is handed over before StartSDK, so it is in place by the time the SDK
            // begins to report conversions.
            AttributionSdk::InitSDK(key, "", &s.listener);
            AttributionSdk::StartSDK();
            AttributionSdk::StartAdRevenue();
            AttributionSdk::SetIsDebug(false);
            AttributionSdk::SetAdRevenueIsDebug(false);
            AttributionSdk::SetCustomerUserId(userId);
            // Sent after the SDK has started, as it carries the SDK's own id. It goes through
            // AnalyticsManager and so picks up the common parameters too.
            AnalyticsManager::SendEvent("account_link", {{"user_id", userId},
                                                         {"appsflyer_id", AttributionSdk::GetAppsFlyerId()},
                                                         {"country_code", CountryHelper::GetCountryCode()}});
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("Error while initalizing Analytics Core {}", e.what()));
        }
    }
    // Outside the guard, so a repeated call is answered as well, and outside the try, so an
    // exception from the callback itself reaches the caller.
    if (callback) callback(InitializableType::AnalyticsCore);
}

bool Analytics::IsInitialized() { return S().isInitialized; }

Analytics& Analytics::Instance() {
    // Whoever asks before the start-up hook has run creates the core here, including its start-up
    // item.
    if (!S().instance) InitInternal();
    return *S().instance.Get();
}

void Analytics::AddPlatform(std::shared_ptr<IAnalyticsPlatform> platform) {
    if (!platform) return;
    State& s = S();
    // Dereferenced on purpose: this gives the concrete class. The type of the pointer would be the
    // same for all destinations, and the second one would be refused.
    const std::type_index type(typeid(*platform));
    if (std::find(s.addedPlatformTypes.begin(), s.addedPlatformTypes.end(), type) != s.addedPlatformTypes.end()) return;
    s.addedPlatformTypes.push_back(type);
    // Ids and events from before this point are not passed on to the newcomer. To get the user id
    // from Initialize, a destination has to be registered before that runs.
    s.platforms.push_back(std::move(platform));
}

const std::vector<std::shared_ptr<IAnalyticsPlatform>>& Analytics::Platforms() { return S().platforms; }

void Analytics::SendEvent(const std::string& eventName, const ParameterDictionary& parameters) {
    SendEvent(eventName, parameters, parameters);
}

void Analytics::SendEvent(const std::string& eventName, const ParameterDictionary& parameters,
                          const ParameterDictionary& customParameters) {
    ForEachPlatform("SendEvent", [&](IAnalyticsPlatform& p) { p.SendEvent(eventName, parameters, customParameters); });
    // Written once the dispatch is over, even if a destination failed or none is registered.
    engine::Log::Info("[analytics] Event logged: " + eventName);
}

void Analytics::SetUserId(const std::string& id) {
    ForEachPlatform("SetUserId", [&](IAnalyticsPlatform& p) { p.SetUserId(id); });
}

void Analytics::OnExceptionCaught(const std::exception& exception) {
    ForEachPlatform("HandleException", [&](IAnalyticsPlatform& p) { p.HandleException(exception); });
}

void Analytics::DeleteAnalyticsData() {
    ForEachPlatform("DeletePlatformData", [](IAnalyticsPlatform& p) { p.DeletePlatformData(); });
}

DateTime Analytics::GetInstallDate() {
    // Widened to 64 bits before the arithmetic: an install at 1700000000 with an offset of 7200
    // gives 1700007200 seconds, and the milliseconds made from that would overflow an int. The
    // offset is the one the clock reports at the time of this call.
    const int64_t local = int64_t{InstallTimestamp()} + engine::Clock::LocalOffsetSeconds();
    return DateTime(std::chrono::milliseconds(local * 1000));
}

}  // namespace quorlin
