#pragma once
#include <string>
#include <vector>

namespace engine {

// How the device reaches the internet, as the phone reports it.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The facts of the device that the program reads, and the requests it makes
// of the system (open a link, frame rate). The host and tests set the facts;
// a desktop reports a local network, the host's graphics, and the machine's
// memory, system and maker as the operating system tells them.
struct DeviceInfo {
    int graphicsDeviceId = 0;
    std::string graphicsDeviceName = "Software Renderer";
    std::string graphicsDeviceType = "OpenGLES3";
    std::string graphicsDeviceVendor = "Quorlin";
    int graphicsDeviceVendorId = 0;
    std::string graphicsDeviceVersion = "1.0";
    int graphicsMemorySize = 0;  // MB; a software renderer draws in system memory
    bool graphicsMultiThreaded = true;
    int graphicsShaderLevel = 50;
    int maxTextureSize = 8192;
    std::string npotSupport = "Full";
    int processorCount = 8;
    int processorFrequency = 2000;  // MHz
    std::string processorType = "ARM64";
    std::string renderingThreadingMode = "MultiThreaded";
    int supportedRenderTargetCount = 8;
    int supportsMultisampledTextures = 1;
    bool supportsShadows = true;
    bool supportsVibration = true;
    int systemMemorySize = 0;        // MB
    std::string operatingSystem;     // "Linux 6.1.0-18-amd64"
    std::string deviceModel;         // the machine's product name
    std::string deviceManufacturer;  // the machine's maker

    // The figures of the machine the program runs on.
    static DeviceInfo OfThisMachine();
};

class Device {
public:
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static const DeviceInfo& Info();
    static void SetInfo(const DeviceInfo& info);

    // The frame rate the program asks for; -1 until asked.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Hands a link to the system's link handler. The host may install one
    // (a browser); every opened link is also kept for tests.
    static void OpenURL(const std::string& url);
    static void SetUrlHandler(void (*handler)(const std::string& url));
    static const std::vector<std::string>& OpenedUrls();
};

}  // namespace engine
