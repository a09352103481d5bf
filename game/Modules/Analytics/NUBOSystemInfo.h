#pragma once
#include <string>

namespace quorlin {

// Facts of the device and the application that the event server's payload
// carries.
class NUBOSystemInfo {
public:
    // The operating system's description, read once per run.
    static std::string OperatingSystem();
    // Read from the device on every call.
    static std::string DeviceModel();
    static std::string DeviceBrand();
    static std::string Platform() { return "android"; }
    static std::string ApplicationIdentifier() { return "com.nubo.quorlin"; }
    // The version name; this build names its versions by the build number.
    static std::string ApplicationVersion();
};

}  // namespace quorlin
