#pragma once
#include <string>

namespace quorlin {

// One notification to schedule; its delays from the moment of scheduling add up.
struct NotificationContent {
    std::string Title;  // an empty title is sent as none
    std::string Description;
    int DelayDays = 0;
    int DelayHours = 0;
    int DelayMinutes = 0;
    int DelaySeconds = 0;
};

}  // namespace quorlin
