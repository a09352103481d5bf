#include "apps/quorlin/HostVideo.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"

// Defined when the module's code is linked into this program (the tests);
// the program itself finds it in the module.
extern "C" quorlin::host::HostVideo* QuorlinCreateHostVideo(bool headless) __attribute__((weak));

namespace quorlin::host {
namespace {

constexpr const char* kModuleFile = "libquorlin_video.so";
constexpr const char* kEntryPoint = "QuorlinCreateHostVideo";

using Create = HostVideo* (*)(bool);

// The module beside the program's own file, wherever it was started from.
Create FindModule() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path file = ec ? std::filesystem::path(kModuleFile) : self.parent_path() / kModuleFile;
    // Bound at once, so that a module that does not fit this program fails
    // here with its reason, not at its first call. It stays loaded to the end.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        engine::Log::Error(std::string("Host: cannot load the window and picture module: ") + dlerror());
        return nullptr;
    }
    auto create = reinterpret_cast<Create>(dlsym(module, kEntryPoint));
    if (!create) engine::Log::Error("Host: the module " + file.string() + " has no " + kEntryPoint);
    return create;
}

}  // namespace

std::unique_ptr<HostVideo> LoadHostVideo(bool headless) {
    static const Create create = &QuorlinCreateHostVideo ? &QuorlinCreateHostVideo : FindModule();
    if (!create) return nullptr;
    return std::unique_ptr<HostVideo>(create(headless));
}

}  // namespace quorlin::host
