#include "apps/quorlin/Host.h"

// In sanitizer builds: the session bus and OpenGL libraries that SDL opens
// for a window keep allocations until the process ends; they are not ours.
// The OpenGL driver is unloaded before the leak check, so its allocations are
// only recognised with full stack traces.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libubsan.so\n";
}
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

int main(int argc, char** argv) { return quorlin::host::RunHost(argc, argv); }
