// The settings files of a deployment: the game's "settings.json" in the data
// folder and the backend stand-in's settings file.
#include <fstream>

#include "apps/backend/BackendServer.h"
#include "fuzz/FuzzSupport.h"
#include "game/Modules/Utility/Backend/BackendSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = quorlin::fuzz::DataDir() / "settings.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto settings = quorlin::BackendSettings::Load();
    if (settings.ConnectTimeout.count() <= 0 || settings.RequestTimeout.count() <= 0)
        __builtin_trap();  // a timeout out of range is never taken
    std::string error;
    if (!backend::LoadLocationSettings(file, &error) && error.empty()) __builtin_trap();
    return 0;
}
