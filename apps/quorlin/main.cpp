#include "apps/quorlin/Host.h"

// In sanitizer builds: the session bus and OpenGL libraries that SDL opens
// for a window keep allocations until the process ends (the OpenGL one is
// seen inside the sanitizer's own runtime); they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libubsan.so\n";
}

int main(int argc, char** argv) { return quorlin::host::RunHost(argc, argv); }
