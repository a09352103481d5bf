/*
 * Answers questions about the device and the application with plain strings, asking the engine
 * again on a call except for the operating system's text, which is kept.
 */
#include "game/Modules/Analytics/NUBOSystemInfo.h"

#include <optional>

#include "engine/Device.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Version/VersionHelper.h"

namespace quorlin {
namespace {
struct State {
    std::optional<std::string> operatingSystem;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

std::string NUBOSystemInfo::OperatingSystem() {
    // An optional, unlike an empty string, still counts as read when the device reports an empty
    // description.
    if (!S().operatingSystem) S().operatingSystem = engine::Device::Info().operatingSystem;
    return *S().operatingSystem;
}

std::string NUBOSystemInfo::DeviceModel() { return engine::Device::Info().deviceModel; }
std::string NUBOSystemInfo::DeviceBrand() { return engine::Device::Info().deviceManufacturer; }

std::string NUBOSystemInfo::ApplicationVersion() { return std::to_string(VersionHelper::Version()); }

}  // namespace quorlin
