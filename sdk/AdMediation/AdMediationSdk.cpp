/*
 * Simulates an ad mediation SDK inside the game: loads are timers, ads and banners are overlays,
 * and revenue figures are set in code. A full-screen ad passes through InitializeSdk, LoadAd,
 * ShowAd and PressClose, with results delivered through the callbacks set for its format. Banners
 * reload by themselves from the moment they are created. All of this shares one State. Timers and
 * frame updates drive most of it, but revenue reports run on a worker thread, so the callback
 * tables are guarded by a mutex and copied before use.
 */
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
#include "engine/Screen.h"
#include "engine/Statics.h"
#include "sdk/Common/Overlay.h"
#include "sdk/Common/Scheduler.h"

namespace sdk {
namespace {

constexpr size_t kSdkKeyLength = 86;
// The start answers at the first chance (the next Update phase): the loading
// screen waits for it, and on the desktop there is no network to set up.
constexpr double kDefaultInitDelay = 0;
// Seconds from a load request to its answer, and also the wait between tries of a banner that has
// no ad yet.
constexpr double kLoadDelay = 0.5;
constexpr double kCallbackDelay = 0.05;
constexpr double kDefaultAdDuration = 5;
constexpr const char* kNetworkName = "Stand-in Network";

// The SDK's own thread for revenue reports. Jobs run in order; the thread is
// joined when the SDK's state goes.
class Worker {
public:
    // Setting the flag under the lock keeps Run from missing the wake between testing its
    // condition and going to sleep. Jobs still queued are run before the join returns. If nothing
    // was ever posted there is no thread to join.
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
            // The thread starts with the first job. Its Run then waits for the mutex until this
            // block releases it.
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        _wake.notify_all();
    }
    // Returns true once the queue is empty and no job is running, or false when the time runs out
    // first. A worker that never had a job is idle at once.
    bool WaitIdle(double seconds) {
        std::unique_lock lock(_mutex);
        // Run takes a job off the queue before calling it, so an empty queue alone would report
        // idle while the last job is still at work.
        return _idle.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _jobs.empty() && !_busy; });
    }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            // The stop flag only ends the wait. The loop returns when the queue is empty as well,
            // so three jobs waiting at shutdown are all run.
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_jobs.empty()) return;  // stopping with nothing left
            std::function<void()> job = std::move(_jobs.front());
            _jobs.pop_front();
            _busy = true;
            // The job runs without the lock, so it may call Post itself and other threads can
            // queue work meanwhile.
            lock.unlock();
            // An exception that left the thread function would end the whole program.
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

// The full-screen ad on display, of which there is at most one. It owns the subscriptions that
// drive its countdown and its close button.
struct Showing {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    AdInfo info;
    double endsAt = 0;
    // Set once the time has run out, for both formats, so that the end is handled a single time.
    bool rewarded = false;
    engine::Tracked<engine::GameObject> overlay;
    engine::Subscriptions clicks;
    engine::Event<>::Handle frame;
    // No countdown value is negative, so -1 makes the first update write the text.
    int shownSeconds = -1;
};

constexpr double kDefaultBannerRefresh = 30;

// The caller's wish (shown) and the ad itself (loaded) are kept apart; DrawBanner creates a view
// only when both are there.
struct Banner {
    std::array<float, 4> color{0, 0, 0, 1};
    bool shown = false;
    std::optional<AdInfo> loaded;
    // The pending load timer; 0 means that none is waiting.
    Scheduler::Id nextLoad = 0;
    engine::Tracked<engine::GameObject> view;
    engine::Subscriptions clicks;
};

struct State {
    // Empty until the setter is called, which keeps "never set" distinct from false.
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
    // Full-screen ads ready to show, one for each format and unit. A newer load replaces the
    // entry, and showing the ad removes it.
    std::map<std::pair<AdFormat, std::string>, AdInfo> loaded;
    std::map<std::pair<AdFormat, std::string>, Scheduler::Id> loading;
    bool fill = true;
    bool failNextDisplay = false;
    std::optional<double> nextRevenue;
    double adDuration = kDefaultAdDuration;
    std::unique_ptr<Showing> showing;
    AdMediationSdk::BannerCallbacks bannerCallbacks;  // guarded by callbacksMutex
    std::map<std::string, Banner> banners;
    // Kept apart from the banners, so the count grows each time the same unit is created again.
    std::map<std::string, int> bannerCreations;
    std::map<std::string, std::map<std::string, std::string>> localExtras;
    double bannerRefresh = kDefaultBannerRefresh;

    // Last, so that it is joined before anything above goes.
    Worker worker;
};
State& S() { return engine::StaticState<State>::Get(); }

// Checks only the form of the key: its exact length and its characters.
bool ValidKey(const std::string& key) {
    return key.size() == kSdkKeyLength &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Returns a copy, so the lock is released before the callback runs and the callback may itself
// call SetCallbacks. A format without an entry gives empty callbacks, which the callers test
// before calling.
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
    info.adFormat = format == AdFormat::Rewarded ? "REWARDED" : format == AdFormat::Banner ? "BANNER" : "INTER";
    info.networkName = kNetworkName;
    info.networkPlacement = "placement-" + unitId;
    info.creativeIdentifier = fmt::format("cr-{:06}", engine::Random::Range(0, 1000000));
    info.revenuePrecision = "exact";
    // A revenue set through SetNextRevenue goes to the next ad created, whatever its format, and
    // is then cleared. After that the fixed figures apply again, such as 0.012 for a rewarded ad.
    info.revenue = s.nextRevenue                  ? *s.nextRevenue
                   : format == AdFormat::Rewarded ? 0.012
                   : format == AdFormat::Banner   ? 0.0004
                                                  : 0.006;
    s.nextRevenue.reset();
    info.waterfall = AdWaterfallInfo{"Default Waterfall", 120};
    return info;
}

void AnswerInitialization() {
    State& s = S();
    s.initAnswer = 0;
    s.initializing = false;
    // The state is updated before the event fires, so a listener can call LoadAd straight away and
    // is not refused.
    s.initialized = true;
    engine::Log::Info("[ad sdk] initialised");
    s.onInitialized.Invoke();
}

// Also called when the delay changes midway. The wait is counted from the original start: begun at
// 10 s with a delay of 3 s and rescheduled at 12 s, it has 1 s left. A negative delay drops the
// pending answer and leaves the SDK initialising until another delay is set.
void ScheduleInitialization() {
    State& s = S();
    if (s.initAnswer) Scheduler::Cancel(s.initAnswer);
    s.initAnswer = 0;
    if (s.initDelay < 0) return;
    const double left = s.initStartedAt + s.initDelay - engine::Clock::UnscaledTime();
    s.initAnswer = Scheduler::After(left, [] { AnswerInitialization(); });
}

// UpdateShowing writes to "Countdown" and "Reward", and ShowAd listens to "CloseButton", so these
// names must stay the same in all three places.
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
    // Taken out of the state first, so IsShowing is already false when onHidden is called and that
    // callback can show another ad.
    std::unique_ptr<Showing> showing = std::move(s.showing);
    // Frame updates and clicks are disconnected before the overlay they use is destroyed.
    showing->frame.Reset();
    showing->clicks.Clear();
    if (auto* overlay = showing->overlay.Get()) engine::GameObject::Destroy(overlay);
    // Copies for the delayed callback, since the Showing is destroyed when this function returns.
    const AdFormat format = showing->format;
    const std::string unitId = showing->unitId;
    const AdInfo info = showing->info;
    Later([format, unitId, info] {
        if (auto hidden = CallbacksOf(format).onHidden) hidden(unitId, info);
    });
}

// Runs in each Update phase while an ad is on display, and once directly from ShowAd.
void UpdateShowing() {
    State& s = S();
    Showing* showing = s.showing.get();
    if (!showing) return;
    const double left = showing->endsAt - engine::Clock::UnscaledTime();
    // Rounds up, so 4.2 seconds left shows 5 and the text clears only at the end. The small
    // tolerance keeps a rounding error such as 3.0000000005 from showing as 4.
    const int seconds = std::max(0, static_cast<int>(std::ceil(left - 1e-9)));
    if (seconds != showing->shownSeconds) {
        showing->shownSeconds = seconds;
        Overlay::SetText(showing->overlay.Get(), "Countdown", seconds > 0 ? std::to_string(seconds) : "");
    }
    if (left > 1e-9 || showing->rewarded) return;
    showing->rewarded = true;
    if (showing->format != AdFormat::Rewarded) return;
    Overlay::SetText(showing->overlay.Get(), "Reward", "Reward earned: close the ad");
    // Copied because the reward callback is called directly and may close the ad, which destroys
    // the Showing.
    const std::string unitId = showing->unitId;
    const AdInfo info = showing->info;
    if (auto reward = CallbacksOf(AdFormat::Rewarded).onRewardReceived) reward(unitId, info);
}

// Drops every loaded full-screen ad and reports each as failed. The map is emptied before the
// callbacks run, so IsAdReady already says no and a callback may load again. Banners keep their
// ads.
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

AdMediationSdk::BannerCallbacks BannerCallbacksNow() {
    State& s = S();
    std::lock_guard lock(s.callbacksMutex);
    return s.bannerCallbacks;
}

// The banner as the phone draws it: as wide as the screen, its height that
// of the device's banner scaled to that width, at the bottom centre.
void DrawBanner(Banner& banner) {
    // Brings the view in line with the banner's state, so it can be called after any change. A
    // view that already exists is left as it is; a colour set meanwhile shows when the view is
    // next built.
    const bool visible = banner.shown && banner.loaded;
    if (!visible) {
        banner.clicks.Clear();
        if (auto* view = banner.view.Get()) engine::GameObject::Destroy(view);
        banner.view = nullptr;
        return;
    }
    if (banner.view.Get()) return;
    // At least 1, so the divisions below never meet a zero size.
    const float width = static_cast<float>(std::max(engine::Screen::Width(), 1));
    const float height = static_cast<float>(std::max(engine::Screen::Height(), 1));
    const bool tablet = S().tablet;
    const float deviceW = tablet ? 728.0f : 320.0f, deviceH = tablet ? 90.0f : 50.0f;
    // Reference units of a root canvas: the 1080 x 1920 area grown to the screen.
    const float scale = std::min(width / 1080.0f, height / 1920.0f);
    // On a 1080 x 1920 phone screen the scale is 1 and the height is 50 * 1080 / 320 = 168.75
    // units, with the centre at half of that. At 2160 x 3840 the pixels double, but so does the
    // scale, and the units stay the same.
    const float pixels = deviceH * width / deviceW;
    const float units = pixels / scale, wide = width / scale;
    const auto& c = banner.color;
    // Components are expected between 0 and 1: 0.5 becomes 128 and is written as 80.
    const std::string color =
        fmt::format("#{:02X}{:02X}{:02X}{:02X}", static_cast<int>(std::lround(c[0] * 255)),
                    static_cast<int>(std::lround(c[1] * 255)), static_cast<int>(std::lround(c[2] * 255)),
                    static_cast<int>(std::lround(c[3] * 255)));
    nlohmann::json strip = Overlay::Button("Banner", "AD  " + banner.loaded->networkName, "", color, "#FFFFFF",
                                           Overlay::Rect(0.5f, 0, 0, units / 2, wide, units));
    nlohmann::json canvas = Overlay::Canvas("BannerAd", 20, nlohmann::json::array({strip}));
    // Only the strip takes taps: the rest of the screen stays the game's.
    banner.view = Overlay::Build(canvas);
    banner.clicks.Add(Overlay::OnClick(banner.view.Get(), "Banner", [] { AdMediationSdk::PressBanner(); }));
}

// The unit and the ad are copied into the job, while the callbacks are read only when the worker
// gets to it.
void PayBannerImpression(const std::string& unitId, const AdInfo& info) {
    S().worker.Post([unitId, info] {
        AdMediationSdk::BannerCallbacks callbacks = BannerCallbacksNow();
        if (callbacks.onRevenuePaid) callbacks.onRevenuePaid(unitId, info);
    });
}

// Sets one timer whose handler calls this function again, which makes the endless refresh loop. A
// banner without an ad waits kLoadDelay, and one with an ad waits the refresh time.
void LoadBanner(const std::string& unitId) {
    State& s = S();
    auto it = s.banners.find(unitId);
    if (it == s.banners.end()) return;
    it->second.nextLoad = Scheduler::After(it->second.loaded ? s.bannerRefresh : kLoadDelay, [unitId] {
        // The banner is looked up again by its id when the timer fires, so no reference is held
        // across the wait.
        State& st = S();
        auto found = st.banners.find(unitId);
        if (found == st.banners.end()) return;
        Banner& banner = found->second;
        banner.nextLoad = 0;
        if (!st.fill) {
            // The next load is scheduled before the callback. If the callback creates the banner
            // anew, CreateBanner finds this timer and cancels it; the other way round, two loops
            // would run for one unit. A failed refresh leaves the earlier ad in place.
            LoadBanner(unitId);
            if (auto failed = BannerCallbacksNow().onLoadFailed) failed(unitId, {AdErrorCode::NoFill, "No Fill"});
            return;
        }
        banner.loaded = NewAdInfo(AdFormat::Banner, unitId);
        // A copy, because a callback that creates the banner again resets the loaded ad.
        const AdInfo info = *banner.loaded;
        DrawBanner(banner);
        // Each refresh of a shown banner counts as a new impression. A hidden banner is refreshed
        // without pay.
        if (banner.shown) PayBannerImpression(unitId, info);
        LoadBanner(unitId);
        if (auto loaded = BannerCallbacksNow().onLoaded) loaded(unitId, info);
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

// Calls made during or after a start are ignored. An invalid key changes no state, so the start
// can be tried again once a valid key is set.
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
    // An unknown vendor and one stored without an answer both read as empty.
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

// Replaces the whole set for the format; callbacks left empty in the new set are no longer called.
void AdMediationSdk::SetCallbacks(AdFormat format, UnitCallbacks callbacks) {
    State& s = S();
    std::lock_guard lock(s.callbacksMutex);
    s.callbacks[format] = std::move(callbacks);
}

// Results come later through the callbacks, never from inside this call. A request for a unit that
// is still loading is dropped and shares the answer of the first. A unit that already has an ad
// may be loaded again.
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
        // Removed before the callbacks run, so that a failure callback can start the next load at
        // once.
        st.loading.erase(key);
        // The fill setting counts at the moment the timer fires, not when the load was requested.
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
        // A refused display uses up the loaded ad, except when another ad is on screen. In that
        // case the ad and a forced failure set by FailNextDisplay both stay for the next attempt.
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
    // The placement is known only now; set here, it reaches every later callback of this ad.
    showing->info.placement = placement;
    // The ad was copied above, since erasing the entry ends the use of the iterator.
    s.loaded.erase(it);
    showing->endsAt = engine::Clock::UnscaledTime() + s.adDuration;
    showing->overlay = BuildOverlay(format, showing->info);
    showing->clicks.Add(Overlay::OnClick(showing->overlay.Get(), "CloseButton", [] { AdMediationSdk::PressClose(); }));
    showing->frame = engine::Application::Phase(engine::FramePhase::Update).Subscribe([] { UpdateShowing(); });
    const AdInfo info = showing->info;
    s.showing = std::move(showing);
    // Needs the state set just before and writes the first number without waiting for a frame.
    // With a duration of 0 the reward is given right here, ahead of onDisplayed. As that callback
    // may close the ad, the code below uses only copies.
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

// Turning fill off also withdraws the ads already loaded. Turning it on again loads nothing by
// itself.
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
    // A start already under way is timed anew; otherwise the delay waits for InitializeSdk.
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

// Returns whether there was an ad to close. Closing a rewarded ad before the countdown ends gives
// no reward.
bool AdMediationSdk::PressClose() {
    if (!S().showing) return false;
    EndShowing();
    return true;
}

void AdMediationSdk::SetBannerCallbacks(BannerCallbacks callbacks) {
    State& s = S();
    std::lock_guard lock(s.callbacksMutex);
    s.bannerCallbacks = std::move(callbacks);
}

// The position is not used, as DrawBanner places every banner at the bottom centre. Creating an
// existing unit hides it, drops its ad and starts loading afresh, but keeps its colour.
void AdMediationSdk::CreateBanner(const std::string& unitId, BannerPosition) {
    State& s = S();
    if (!s.initialized) {
        engine::Log::Error("[ad sdk] a banner cannot be created before the SDK is initialised");
        return;
    }
    Banner& banner = s.banners[unitId];
    // Without this the old timer would go on as a second refresh loop for the same unit.
    if (banner.nextLoad) Scheduler::Cancel(banner.nextLoad);
    banner.shown = false;
    banner.loaded.reset();
    DrawBanner(banner);
    ++s.bannerCreations[unitId];
    LoadBanner(unitId);
}

void AdMediationSdk::SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b, float a) {
    auto it = S().banners.find(unitId);
    if (it == S().banners.end()) return;
    it->second.color = {r, g, b, a};
}

void AdMediationSdk::ShowBanner(const std::string& unitId) {
    auto it = S().banners.find(unitId);
    if (it == S().banners.end()) return;
    Banner& banner = it->second;
    // Only the change from not visible to visible is paid, so repeated calls add nothing. If no ad
    // is loaded yet, the load that brings one pays instead.
    const bool wasVisible = banner.shown && banner.loaded;
    banner.shown = true;
    DrawBanner(banner);
    if (!wasVisible && banner.loaded) PayBannerImpression(unitId, *banner.loaded);
}

void AdMediationSdk::HideBanner(const std::string& unitId) {
    auto it = S().banners.find(unitId);
    if (it == S().banners.end()) return;
    // The ad stays loaded and the refresh loop goes on, so showing the banner again is immediate
    // and counts as a new impression.
    it->second.shown = false;
    DrawBanner(it->second);
}

void AdMediationSdk::SetLocalExtraParameter(const std::string& unitId, const std::string& key,
                                            const std::string& value) {
    S().localExtras[unitId][key] = value;
}

// Never below one second. A timer that is already running keeps its old length.
void AdMediationSdk::SetBannerRefreshSeconds(double seconds) { S().bannerRefresh = std::max(seconds, 1.0); }
bool AdMediationSdk::IsBannerCreated(const std::string& unitId) { return S().banners.count(unitId) > 0; }
int AdMediationSdk::BannerCreateCount(const std::string& unitId) {
    const auto it = S().bannerCreations.find(unitId);
    return it == S().bannerCreations.end() ? 0 : it->second;
}
// Looks at the view, so a banner that was asked to show but is still loading reads as false.
bool AdMediationSdk::IsBannerShowing(const std::string& unitId) {
    const auto it = S().banners.find(unitId);
    return it != S().banners.end() && it->second.view.Get() != nullptr;
}
// An unknown unit gives fully transparent black, while a new banner starts as opaque black.
std::array<float, 4> AdMediationSdk::BannerBackgroundColor(const std::string& unitId) {
    const auto it = S().banners.find(unitId);
    return it == S().banners.end() ? std::array<float, 4>{0, 0, 0, 0} : it->second.color;
}
std::optional<std::string> AdMediationSdk::LocalExtraParameter(const std::string& unitId, const std::string& key) {
    const auto unit = S().localExtras.find(unitId);
    if (unit == S().localExtras.end()) return std::nullopt;
    const auto it = unit->second.find(key);
    return it == unit->second.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// Presses the first banner with a view, in the order of the unit ids, and returns false if there
// is none.
bool AdMediationSdk::PressBanner() {
    for (auto& [unitId, banner] : S().banners) {
        if (!banner.view.Get()) continue;
        const std::string id = unitId;
        // A view exists only while an ad is loaded, so reading the optional is valid here.
        const AdInfo info = *banner.loaded;
        Later([id, info] {
            if (auto clicked = BannerCallbacksNow().onClicked) clicked(id, info);
        });
        return true;
    }
    return false;
}

// Covers only the jobs of the worker thread; callbacks waiting in the Scheduler are not included.
bool AdMediationSdk::WaitForRevenueReports(double timeoutSeconds) { return S().worker.WaitIdle(timeoutSeconds); }

}  // namespace sdk
