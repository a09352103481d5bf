#pragma once
#include <string_view>

namespace quorlin {

// Whether the loading screen waits for a start-up item.
enum class InitializationMode : int {
    HoldLoadingScreen = 0,
    UnHoldLoadingScreen = 1,
};

constexpr std::string_view InitializationModeName(InitializationMode mode) {
    return mode == InitializationMode::HoldLoadingScreen ? "HoldLoadingScreen" : "UnHoldLoadingScreen";
}

}  // namespace quorlin
