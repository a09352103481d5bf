#pragma once
#include <string_view>

namespace quorlin {

// Status of one start-up item, or of all items of one mode.
enum class InitializationStatus : int {
    NotStarted = 0,
    InProgress = 1,
    Completed = 2,
};

constexpr std::string_view InitializationStatusName(InitializationStatus status) {
    switch (status) {
        case InitializationStatus::NotStarted: return "NotStarted";
        case InitializationStatus::InProgress: return "InProgress";
        case InitializationStatus::Completed: return "Completed";
    }
    return {};
}

}  // namespace quorlin
