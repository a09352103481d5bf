#include "game/Modules/Analytics/NUBOSystemInfo.h"

#include <charconv>
#include <optional>

#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    std::optional<std::string> operatingSystem;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

std::string NUBOSystemInfo::OperatingSystem() {
    if (!S().operatingSystem) S().operatingSystem = engine::Device::Info().operatingSystem;
    return *S().operatingSystem;
}

std::string NUBOSystemInfo::DeviceModel() { return engine::Device::Info().deviceModel; }
std::string NUBOSystemInfo::DeviceBrand() { return engine::Device::Info().deviceManufacturer; }

std::string NUBOSystemInfo::ApplicationVersion() { return std::to_string(BuildNumber()); }

// Until the version module exists the build number is read where it will
// read it: the built-in text "version".
int NUBOSystemInfo::BuildNumber() {
    auto text = engine::Resources::LoadText("version");
    int value = 0;
    if (!text) return value;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (begin < end && (*begin == ' ' || *begin == '\n')) ++begin;
    std::from_chars(begin, end, value);
    return value;
}

}  // namespace quorlin
