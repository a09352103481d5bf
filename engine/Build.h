#pragma once

namespace engine {

// What kind of build is running. Development builds (the dev preset: no
// NDEBUG) carry the test switches and hooks; a release build never does.
namespace Build {
constexpr bool IsDevelopment() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}
}  // namespace Build

}  // namespace engine
