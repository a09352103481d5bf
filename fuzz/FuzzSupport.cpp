/*
 * Prepares a fuzzing process through the hook libFuzzer calls at start-up: quiet log, fresh
 * temporary data folder, removal at exit.
 */
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace quorlin::fuzz {
namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void Start() {
    engine::Log::SetEchoToStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "quorlin-fuzz-XXXXXX").string();
    // mkdtemp writes the final name into pattern itself, which is then stored.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    Folder() = pattern;
    engine::Paths::SetDataDirOverride(Folder());
    // Registered after Folder's static was built, so the path outlives this handler.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    });
}

const std::filesystem::path& DataDir() { return Folder(); }

}  // namespace quorlin::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quorlin::fuzz::Start();
    return 0;
}
