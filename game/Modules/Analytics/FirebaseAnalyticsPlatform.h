#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Analytics/IAnalyticsPlatform.h"
#include "game/Modules/Utility/Initializer/IInitializable.h"
#include "sdk/Analytics/AnalyticsService.h"

namespace quorlin {

// The vendor's analytics service as an analytics destination. Each event's
// parameters become the service's typed parameters (a 64-bit integer stays
// an integer, a double a double, anything else its text); converted events
// wait in a pending list and are handed to the service in batches of at most
// MaxBatch, at least SendIntervalSeconds of real time apart, once the
// service is ready. The pending list is kept in the file "nubo_qep_firebase"
// of the persistent data folder (JSON), rewritten at the end of every frame
// in which it changed, so a closed or killed app finds its events there at
// the next start, ahead of the events of that start.
class FirebaseAnalyticsPlatform : public IAnalyticsPlatform,
                                  public IInitializable,
                                  public std::enable_shared_from_this<FirebaseAnalyticsPlatform> {
public:
    static constexpr const char* PendingFileName = "nubo_qep_firebase";
    static constexpr size_t MaxBatch = 100;
    static constexpr float SendIntervalSeconds = 5;

    struct PendingEvent {
        std::string Name;
        std::vector<sdk::AnalyticsParameter> Parameters;
        bool operator==(const PendingEvent&) const = default;
    };

    // Start-up hook before the first scene: makes the platform, registers it
    // with the analytics core and registers the start-up item Firebase
    // (awaits nothing, holds the loading screen).
    static void AddSelf();
    static std::filesystem::path PendingFilePath();
    static std::vector<sdk::AnalyticsParameter> ConvertParameters(const ParameterDictionary& parameters);

    FirebaseAnalyticsPlatform();
    ~FirebaseAnalyticsPlatform() override;

    // Starts the service's dependency check, loads the pending file and
    // completes when the check has reported, whatever it reported.
    void Initialize(std::function<void(InitializableType)> callback) override;
    void Save() override;
    // Converts and queues one event; the custom parameters are not sent.
    void SendEvent(const std::string& eventName, const ParameterDictionary& parameters,
                   const ParameterDictionary& customParameters) override;
    void Update(float deltaTime) override;
    void DeletePlatformData() override;
    void SetUserId(const std::string& id) override;
    void HandleException(const std::exception& exception) override;

    bool IsReady() const { return _isFirebaseInitialized; }
    const std::vector<PendingEvent>& PendingEvents() const { return _eventList; }

private:
    void LoadEventList();
    void SaveEventList();
    void SendBatch();
    void MarkChanged();
    void OnDependencyCheck(sdk::DependencyStatus status);

    std::vector<PendingEvent> _eventList;
    double _lastSend = 0;
    float _sendInterval = 0;
    float _initialSendInterval = 0;
    bool _isWebRequestRunning = false;
    bool _isFirebaseInitialized = false;
    // The file is written only once this run's list holds the file's events:
    // an earlier write would wipe the events of the last run.
    bool _listLoaded = false;
    bool _changed = false;
    std::function<void(InitializableType)> _callback;
    std::string _userId;
    engine::Event<>::Handle _endOfFrame;
};

}  // namespace quorlin
