#pragma once
#include <array>
#include <string_view>
#include <utility>

namespace quorlin {

// The daily reminder's default texts, picked by (day + played days) mod 7,
// so the last entry is never shown.
struct DailyReminderData {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> NotificationData{{
        {"Quorlin!", "WHAAT! I can't find my seat! Help me NOW!"},
        {"Quorlin!", "HEY!! Ready to Rescue Passengers from Chaos? Play Quorlin Now!"},
        {"Quorlin!", "Get Your Daily Dose of Brain Exercise! \u265b Find the right seats and earn your crown."},
        {"Quorlin!", "Your daily dose of relaxation! Match passengers to seats and unwind your mind."},
        {"Quorlin!", "Levels are not going to beat themselves. Come & seat the passengers!"},
        {"Quorlin!", "Don't miss out your Daily Reward. Come and Claim it!"},
        {"Quorlin!", "WHAAT! I can't find my seat! Help me NOW!"},
        {"Quorlin!", "HEY!! Ready to Rescue Passengers from Chaos? Play Quorlin Now!"},
    }};
};

}  // namespace quorlin
