#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

// What the service's dependency check reports. Only Available makes the
// service usable for the run.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// One typed parameter of an event: a 64-bit integer, a double or a text.
struct AnalyticsParameter {
    std::string Name;
    std::variant<int64_t, double, std::string> Value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// Stand-in for the vendor's analytics service. Before its dependency check
// has reported Available there is no default app and nothing may be logged.
// Logged events are kept in the service's own file in the data folder, as
// the phone SDK keeps them until its upload, so a test or the host can read
// every event of every run.
class AnalyticsService {
public:
    // Reports on the main thread in a later frame (once released, when a
    // test holds the check).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete);
    // The default app exists once a check reported Available.
    static bool HasDefaultApp();
    static void SetUserId(const std::string& id);
    static void SetUserProperty(const std::string& name, const std::string& value);
    // Throws std::logic_error without a default app, and std::runtime_error
    // when a failure was steered with FailNextLogEvent.
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    // Forgets every logged event and the user id.
    static void ResetAnalyticsData();

    // What a test or the host can steer and see.
    struct LoggedEvent {
        std::string Name;
        std::vector<AnalyticsParameter> Parameters;
        std::string UserId;  // the user id at the moment of logging
        bool operator==(const LoggedEvent&) const = default;
    };
    static void SetDependencyStatus(DependencyStatus status);
    // While held, checks wait; releasing reports every waiting check.
    static void HoldDependencyCheck(bool hold);
    static void FailNextLogEvent(const std::string& message);
    // Every event logged and not reset, over all runs, oldest first.
    static std::vector<LoggedEvent> LoggedEvents();
    static std::string UserId();
    static std::string UserProperty(const std::string& name);
    static bool CollectionEnabled();
};

}  // namespace sdk
