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
// a desktop reports a local network and the host's graphics.
struct DeviceInfo {
    int graphicsDeviceId = 0;
    std::string graphicsDeviceName = "Software Renderer";
    std::string graphicsDeviceType = "OpenGLES3";
    std::string graphicsDeviceVendor = "Quorlin";
    int graphicsDeviceVendorId = 0;
    std::string graphicsDeviceVersion = "1.0";
    int graphicsMemorySize = 1024;  // MB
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
    int systemMemorySize = 4096;  // MB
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
