#include "apps/quorlin/Host.h"

// In sanitizer builds: the session bus and OpenGL libraries that SDL opens
// for a window keep allocations until the process ends; they are not ours.
// The OpenGL driver is unloaded before the leak check, so its allocations are
// only recognised with full stack traces: a sanitizer build run in a window
// needs ASAN_OPTIONS=fast_unwind_on_malloc=0. That is not the default: it makes
// every allocation unwind the whole stack, and a TLS handshake (thousands of
// allocations in the TLS library) then took seconds under load, long enough
// for the server to give up on it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libubsan.so\n";
}

int main(int argc, char** argv) { return quorlin::host::RunHost(argc, argv); }
