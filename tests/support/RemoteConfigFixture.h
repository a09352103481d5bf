#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/BackendFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin::test {

// Remote configuration through the stand-ins: the content server publishes
// "remote_config.json", and Start runs the start-up graph of the remote
// configuration items (and whatever `registerMore` adds) until `until` has
// completed.
class RemoteConfigFixture : public BackendFixture {
protected:
    void Publish(const nlohmann::json& values) const;
    void Start(const std::function<void()>& registerMore = {}, const std::function<bool()>& until = {});
    // The next run of the program on the same data folder and server.
    void NextRun(const std::function<void()>& beforeStart = {}, const std::function<void()>& registerMore = {});

    // A condition object as remote documents hold it.
    static nlohmann::json Condition(const std::string& className, nlohmann::json fields = nlohmann::json::object());
    // A container of `conditions` (combined by And) with key/value items.
    static nlohmann::json Container(nlohmann::json conditions,
                                    const std::vector<std::pair<std::string, std::string>>& items);
    // "config_2" of these containers as the text the remote value holds.
    static std::string Config2(const std::vector<nlohmann::json>& containers, int dataVersion = 7);
    size_t EventCount(const std::string& name) const;

    std::shared_ptr<RecordingAnalyticsPlatform> recorder;
};

}  // namespace quorlin::test
