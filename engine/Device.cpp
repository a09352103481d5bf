#include "engine/Device.h"

#include "engine/Statics.h"

namespace engine {
namespace {
struct State {
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    DeviceInfo info;
    int targetFrameRate = -1;
    void (*urlHandler)(const std::string&) = nullptr;
    std::vector<std::string> openedUrls;
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

NetworkReachability Device::InternetReachability() { return S().reachability; }
void Device::SetInternetReachability(NetworkReachability reachability) { S().reachability = reachability; }
const DeviceInfo& Device::Info() { return S().info; }
void Device::SetInfo(const DeviceInfo& info) { S().info = info; }
int Device::TargetFrameRate() { return S().targetFrameRate; }
void Device::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

void Device::OpenURL(const std::string& url) {
    S().openedUrls.push_back(url);
    if (S().urlHandler) S().urlHandler(url);
}
void Device::SetUrlHandler(void (*handler)(const std::string& url)) { S().urlHandler = handler; }
const std::vector<std::string>& Device::OpenedUrls() { return S().openedUrls; }

}  // namespace engine
