#include "sdk/AdMediation/AdMediationSdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "sdk/Common/Overlay.h"
#include "sdk/Common/Scheduler.h"

namespace sdk {
namespace {

constexpr size_t kSdkKeyLength = 86;
constexpr double kDefaultInitDelay = 0.05;
constexpr double kLoadDelay = 0.5;
constexpr double kCallbackDelay = 0.05;
constexpr double kDefaultAdDuration = 5;
constexpr const char* kNetworkName = "Stand-in Network";

// The SDK's own thread for revenue reports. Jobs run in order; the thread is
// joined when the SDK's state goes.
class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }
    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(job));
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        _wake.notify_all();
    }
    bool WaitIdle(double seconds) {
        std::unique_lock lock(_mutex);
        return _idle.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _jobs.empty() && !_busy; });
    }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_jobs.empty()) return;  // stopping with nothing left
            std::function<void()> job = std::move(_jobs.front());
            _jobs.pop_front();
            _busy = true;
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("[ad sdk] a revenue callback threw: ") + e.what());
            }
            lock.lock();
            _busy = false;
            _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

struct Showing {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    AdInfo info;
    double endsAt = 0;
    bool rewarded = false;
    engine::Tracked<engine::GameObject> overlay;
    engine::Subscriptions clicks;
    engine::Event<>::Handle frame;
    int shownSeconds = -1;
};

struct State {
    std::optional<bool> doNotSell;
    std::optional<bool> hasUserConsent;

    std::string sdkKey;
    std::string userId;
    bool initialized = false;
    bool initializing = false;
    double initStartedAt = 0;
    double initDelay = kDefaultInitDelay;
    Scheduler::Id initAnswer = 0;
    engine::Event<> onInitialized;
    bool tablet = false;
    std::map<int, std::optional<bool>> additionalConsent;
    std::map<std::string, std::vector<std::string>> dataProcessing;
    bool debuggerShown = false;

    std::map<AdFormat, AdMediationSdk::UnitCallbacks> callbacks;
    std::mutex callbacksMutex;  // the worker reads the revenue callback
    std::map<std::pair<AdFormat, std::string>, AdInfo> loaded;
    std::map<std::pair<AdFormat, std::string>, Scheduler::Id> loading;
    bool fill = true;
    bool failNextDisplay = false;
    std::optional<double> nextRevenue;
    double adDuration = kDefaultAdDuration;
    std::unique_ptr<Showing> showing;

    // Last, so that it is joined before anything above goes.
    Worker worker;
};
State& S() { return engine::StaticState<State>::Get(); }

bool ValidKey(const std::string& key) {
    return key.size() == kSdkKeyLength &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

AdMediationSdk::UnitCallbacks CallbacksOf(AdFormat format) {
    State& s = S();
    std::lock_guard lock(s.callbacksMutex);
    auto it = s.callbacks.find(format);
    return it == s.callbacks.end() ? AdMediationSdk::UnitCallbacks{} : it->second;
}

// A main-thread callback, a frame or so after the event, as the phone
// plugin delivers them.
template <class F>
void Later(F&& call) {
    Scheduler::After(kCallbackDelay, std::forward<F>(call));
}

AdInfo NewAdInfo(AdFormat format, const std::string& unitId) {
    State& s = S();
    AdInfo info;
    info.adUnitIdentifier = unitId;
    info.adFormat = format == AdFormat::Rewarded ? "REWARDED" : "INTER";
    info.networkName = kNetworkName;
    info.networkPlacement = "placement-" + unitId;
    info.creativeIdentifier = fmt::format("cr-{:06}", engine::Random::Range(0, 1000000));
    info.revenuePrecision = "exact";
    info.revenue = s.nextRevenue ? *s.nextRevenue : (format == AdFormat::Rewarded ? 0.012 : 0.006);
    s.nextRevenue.reset();
    info.waterfall = AdWaterfallInfo{"Default Waterfall", 120};
    return info;
}

void AnswerInitialization() {
    State& s = S();
    s.initAnswer = 0;
    s.initializing = false;
    s.initialized = true;
    engine::Log::Info("[ad sdk] initialised");
    s.onInitialized.Invoke();
}

void ScheduleInitialization() {
    State& s = S();
    if (s.initAnswer) Scheduler::Cancel(s.initAnswer);
    s.initAnswer = 0;
    if (s.initDelay < 0) return;
    const double left = s.initStartedAt + s.initDelay - engine::Clock::UnscaledTime();
    s.initAnswer = Scheduler::After(left, [] { AnswerInitialization(); });
}

engine::GameObject* BuildOverlay(AdFormat format, const AdInfo& info) {
    const bool rewarded = format == AdFormat::Rewarded;
    const nlohmann::json children = {
        Overlay::Fill("Background", "#1B2A4A"),
        Overlay::Label("Title", "ADVERTISEMENT", 72, "#FFFFFF", 0, 420, true),
        Overlay::Label("Network", info.networkName, 44, "#FFFFFF", 0, 300, true),
        Overlay::Label("Format", rewarded ? "Rewarded video" : "Interstitial", 56, "#FFFFFF", 0, 120, true),
        Overlay::Label("Countdown", "", 160, "#FFFFFF", 0, -120, true),
        Overlay::Label("Reward", rewarded ? "Watch to the end for your reward" : "", 44, "#FFFFFF", 0, -340, true),
        Overlay::Button("CloseButton", "X", "Circle", "#FFFFFFD0", "#202124",
                        Overlay::Rect(1, 1, -110, -150, 140, 140))};
    return Overlay::Build(Overlay::Canvas("AdOverlay", 30, children));
}

void EndShowing() {
    State& s = S();
    if (!s.showing) return;
    std::unique_ptr<Showing> showing = std::move(s.showing);
    showing->frame.Reset();
    showing->clicks.Clear();
    if (auto* overlay = showing->overlay.Get()) engine::GameObject::Destroy(overlay);
    const AdFormat format = showing->format;
    const std::string unitId = showing->unitId;
    const AdInfo info = showing->info;
    Later([format, unitId, info] {
        if (auto hidden = CallbacksOf(format).onHidden) hidden(unitId, info);
    });
}

void UpdateShowing() {
    State& s = S();
    Showing* showing = s.showing.get();
    if (!showing) return;
    const double left = showing->endsAt - engine::Clock::UnscaledTime();
    const int seconds = std::max(0, static_cast<int>(std::ceil(left - 1e-9)));
    if (seconds != showing->shownSeconds) {
        showing->shownSeconds = seconds;
        Overlay::SetText(showing->overlay.Get(), "Countdown", seconds > 0 ? std::to_string(seconds) : "");
    }
    if (left > 1e-9 || showing->rewarded) return;
    showing->rewarded = true;
    if (showing->format != AdFormat::Rewarded) return;
    Overlay::SetText(showing->overlay.Get(), "Reward", "Reward earned: close the ad");
    const std::string unitId = showing->unitId;
    const AdInfo info = showing->info;
    if (auto reward = CallbacksOf(AdFormat::Rewarded).onRewardReceived) reward(unitId, info);
}

void Withdraw() {
    State& s = S();
    std::vector<std::pair<AdFormat, std::string>> expired;
    for (const auto& [key, info] : s.loaded) expired.push_back(key);
    s.loaded.clear();
    for (const auto& [format, unitId] : expired)
        Later([format = format, unitId = unitId] {
            if (auto failed = CallbacksOf(format).onLoadFailed)
                failed(unitId, {AdErrorCode::NoFill, "The loaded ad expired"});
        });
}

}  // namespace

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NetworkError: return "NetworkError";
        case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
        case AdErrorCode::NotInitialized: return "NotInitialized";
        case AdErrorCode::DisplayFailed: return "DisplayFailed";
    }
    return "Unspecified";
}

void AdMediationSdk::SetDoNotSell(bool doNotSell) { S().doNotSell = doNotSell; }
void AdMediationSdk::SetHasUserConsent(bool hasUserConsent) { S().hasUserConsent = hasUserConsent; }
std::optional<bool> AdMediationSdk::DoNotSell() { return S().doNotSell; }
std::optional<bool> AdMediationSdk::HasUserConsent() { return S().hasUserConsent; }

void AdMediationSdk::SetSdkKey(const std::string& key) { S().sdkKey = key; }
void AdMediationSdk::SetUserId(const std::string& userId) { S().userId = userId; }

void AdMediationSdk::InitializeSdk() {
    State& s = S();
    if (s.initialized || s.initializing) return;
    if (!ValidKey(s.sdkKey)) {
        engine::Log::Error("[ad sdk] the SDK key is not a valid key: the SDK does not start");
        return;
    }
    s.initializing = true;
    s.initStartedAt = engine::Clock::UnscaledTime();
    ScheduleInitialization();
}

bool AdMediationSdk::IsInitialized() { return S().initialized; }
engine::Event<>& AdMediationSdk::OnSdkInitialized() { return S().onInitialized; }
bool AdMediationSdk::IsTablet() { return S().tablet; }

std::optional<bool> AdMediationSdk::GetAdditionalConsentStatus(int vendorId) {
    const auto& consent = S().additionalConsent;
    const auto it = consent.find(vendorId);
    return it == consent.end() ? std::nullopt : it->second;
}

void AdMediationSdk::SetDataProcessingOptions(const std::string& network, std::vector<std::string> options) {
    S().dataProcessing[network] = std::move(options);
}

std::vector<std::string> AdMediationSdk::DataProcessingOptions(const std::string& network) {
    const auto& options = S().dataProcessing;
    const auto it = options.find(network);
    return it == options.end() ? std::vector<std::string>{} : it->second;
}

void AdMediationSdk::ShowMediationDebugger() {
    S().debuggerShown = true;
    engine::Log::Info("[ad sdk] mediation debugger shown");
}
bool AdMediationSdk::IsMediationDebuggerShown() { return S().debuggerShown; }

void AdMediationSdk::SetCallbacks(AdFormat format, UnitCallbacks callbacks) {
    State& s = S();
    std::lock_guard lock(s.callbacksMutex);
    s.callbacks[format] = std::move(callbacks);
}

void AdMediationSdk::LoadAd(AdFormat format, const std::string& unitId) {
    State& s = S();
    const auto key = std::make_pair(format, unitId);
    if (!s.initialized) {
        Later([format, unitId] {
            if (auto failed = CallbacksOf(format).onLoadFailed)
                failed(unitId, {AdErrorCode::NotInitialized, "The SDK is not initialised"});
        });
        return;
    }
    if (s.loading.count(key)) return;  // one load at a time per unit
    s.loading[key] = Scheduler::After(kLoadDelay, [format, unitId, key] {
        State& st = S();
        st.loading.erase(key);
        if (!st.fill) {
            if (auto failed = CallbacksOf(format).onLoadFailed) failed(unitId, {AdErrorCode::NoFill, "No Fill"});
            return;
        }
        const AdInfo info = NewAdInfo(format, unitId);
        st.loaded[key] = info;
        if (auto loaded = CallbacksOf(format).onLoaded) loaded(unitId, info);
    });
}

bool AdMediationSdk::IsAdReady(AdFormat format, const std::string& unitId) {
    return S().initialized && S().loaded.count({format, unitId}) > 0;
}

void AdMediationSdk::ShowAd(AdFormat format, const std::string& unitId, const std::string& placement) {
    State& s = S();
    const auto key = std::make_pair(format, unitId);
    const auto it = s.loaded.find(key);
    if (!s.initialized || it == s.loaded.end() || s.showing || s.failNextDisplay) {
        AdInfo info = it == s.loaded.end() ? AdInfo{} : it->second;
        const std::string why = !s.initialized         ? "The SDK is not initialised"
                                : it == s.loaded.end() ? "No ad is loaded"
                                : s.showing            ? "Another ad is showing"
                                                       : "The ad could not be displayed";
        if (it != s.loaded.end() && !s.showing) s.loaded.erase(it);
        if (!s.showing) s.failNextDisplay = false;
        Later([format, unitId, info, why] {
            if (auto failed = CallbacksOf(format).onDisplayFailed)
                failed(unitId, {AdErrorCode::DisplayFailed, why}, info);
        });
        return;
    }
    auto showing = std::make_unique<Showing>();
    showing->format = format;
    showing->unitId = unitId;
    showing->info = it->second;
    showing->info.placement = placement;
    s.loaded.erase(it);
    showing->endsAt = engine::Clock::UnscaledTime() + s.adDuration;
    showing->overlay = BuildOverlay(format, showing->info);
    showing->clicks.Add(Overlay::OnClick(showing->overlay.Get(), "CloseButton", [] { AdMediationSdk::PressClose(); }));
    showing->frame = engine::Application::Phase(engine::FramePhase::Update).Subscribe([] { UpdateShowing(); });
    const AdInfo info = showing->info;
    s.showing = std::move(showing);
    UpdateShowing();
    Later([format, unitId, info] {
        if (auto displayed = CallbacksOf(format).onDisplayed) displayed(unitId, info);
    });
    // The impression's revenue comes from the SDK's own thread.
    s.worker.Post([format, unitId, info] {
        UnitCallbacks callbacks = CallbacksOf(format);
        if (callbacks.onRevenuePaid) callbacks.onRevenuePaid(unitId, info);
    });
}

void AdMediationSdk::SetFill(bool fill) {
    State& s = S();
    s.fill = fill;
    if (!fill) Withdraw();
}
bool AdMediationSdk::HasFill() { return S().fill; }
void AdMediationSdk::FailNextDisplay() { S().failNextDisplay = true; }

void AdMediationSdk::SetInitDelay(double seconds) {
    State& s = S();
    s.initDelay = seconds;
    if (s.initializing) ScheduleInitialization();
}

void AdMediationSdk::SetTablet(bool tablet) { S().tablet = tablet; }
void AdMediationSdk::SetAdditionalConsentStatus(int vendorId, std::optional<bool> consent) {
    S().additionalConsent[vendorId] = consent;
}
void AdMediationSdk::SetNextRevenue(double usd) { S().nextRevenue = usd; }
void AdMediationSdk::SetAdDuration(double seconds) { S().adDuration = std::max(seconds, 0.0); }
bool AdMediationSdk::IsShowing() { return S().showing != nullptr; }
std::string AdMediationSdk::ShowingUnitId() { return S().showing ? S().showing->unitId : std::string(); }

bool AdMediationSdk::PressClose() {
    if (!S().showing) return false;
    EndShowing();
    return true;
}

bool AdMediationSdk::WaitForRevenueReports(double timeoutSeconds) { return S().worker.WaitIdle(timeoutSeconds); }

}  // namespace sdk
