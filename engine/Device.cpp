/*
 * Holds the device facts and system requests in one shared State, which every Device accessor
 * reads or writes. The facts start from the real machine when that state is built, and a host or
 * test may replace them afterwards.
 */
#include "engine/Device.h"

#include <sys/utsname.h>

#include <fstream>

#include "engine/MemoryCounters.h"
#include "engine/Statics.h"

namespace engine {
namespace {
// One line of a file of the firmware's machine description; "Unknown" when absent.
std::string FirmwareFact(const char* file) {
    // Linux exposes these as small text files; a missing, unreadable or empty one gives "Unknown".
    std::ifstream in(std::string("/sys/devices/virtual/dmi/id/") + file);
    std::string line;
    if (!std::getline(in, line) || line.empty()) return "Unknown";
    return line;
}

struct State {
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    DeviceInfo info = DeviceInfo::OfThisMachine();
    int targetFrameRate = -1;
    void (*urlHandler)(const std::string&) = nullptr;
    std::vector<std::string> openedUrls;
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

DeviceInfo DeviceInfo::OfThisMachine() {
    // Only memory, system, model and maker are measured here; the other fields keep the defaults
    // of the struct.
    DeviceInfo info;
    info.systemMemorySize = MemoryCounters::SystemMemoryMegabytes();
    utsname name{};
    info.operatingSystem = uname(&name) == 0 ? std::string(name.sysname) + " " + name.release : "Unknown";
    info.deviceModel = FirmwareFact("product_name");
    info.deviceManufacturer = FirmwareFact("sys_vendor");
    return info;
}

NetworkReachability Device::InternetReachability() { return S().reachability; }
void Device::SetInternetReachability(NetworkReachability reachability) { S().reachability = reachability; }
const DeviceInfo& Device::Info() { return S().info; }
// Replaces the whole struct, so start from a copy of Info() to change a single fact.
void Device::SetInfo(const DeviceInfo& info) { S().info = info; }
int Device::TargetFrameRate() { return S().targetFrameRate; }
void Device::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

void Device::OpenURL(const std::string& url) {
    // Recorded before the handler runs, so the link is kept even when no handler is installed.
    S().openedUrls.push_back(url);
    if (S().urlHandler) S().urlHandler(url);
}
void Device::SetUrlHandler(void (*handler)(const std::string& url)) { S().urlHandler = handler; }
const std::vector<std::string>& Device::OpenedUrls() { return S().openedUrls; }

}  // namespace engine
