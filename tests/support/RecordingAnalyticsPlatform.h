#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Modules/Analytics/IAnalyticsPlatform.h"

namespace quorlin::test {

// An analytics destination that records what the core hands it. Derive an
// empty class from it to register a second destination of another type.
class RecordingAnalyticsPlatform : public IAnalyticsPlatform {
public:
    struct Event {
        std::string name;
        ParameterDictionary parameters;
        ParameterDictionary customParameters;
        bool sameMap = false;  // parameters and custom parameters were one object
    };

    void Save() override { ++saves; }
    void SendEvent(const std::string& eventName, const ParameterDictionary& parameters,
                   const ParameterDictionary& customParameters) override {
        events.push_back({eventName, parameters, customParameters, &parameters == &customParameters});
        if (throwOnSend) throw std::runtime_error("destination broke on " + eventName);
    }
    void Update(float deltaTime) override { updates.push_back(deltaTime); }
    void DeletePlatformData() override { ++deletes; }
    void SetUserId(const std::string& id) override { userIds.push_back(id); }
    void HandleException(const std::exception& exception) override { exceptions.emplace_back(exception.what()); }

    // The events of one name, in the order received.
    std::vector<Event> Named(const std::string& name) const;
    const Event* Last(const std::string& name) const;

    std::vector<Event> events;
    std::vector<std::string> userIds;
    std::vector<std::string> exceptions;
    std::vector<float> updates;
    int saves = 0;
    int deletes = 0;
    bool throwOnSend = false;
};

// Registers a new recording destination with the analytics core.
template <class T = RecordingAnalyticsPlatform>
std::shared_ptr<T> AddRecordingPlatform();

}  // namespace quorlin::test

#include "game/Modules/Analytics/Analytics.h"

template <class T>
std::shared_ptr<T> quorlin::test::AddRecordingPlatform() {
    auto platform = std::make_shared<T>();
    Analytics::AddPlatform(platform);
    return platform;
}
