// A script of the host: one command per line.
#include "apps/quorlin/HostScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto script = quorlin::host::ParseScript(quorlin::fuzz::Text(data, size));
    // Either the whole script or the line it stopped at.
    if (!script.error.empty() && script.error.rfind("line ", 0) != 0) __builtin_trap();
    for (const auto& command : script.commands)
        if (command.line < 1 || (command.seconds != command.seconds)) __builtin_trap();
    return 0;
}
