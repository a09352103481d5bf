#pragma once
#include <string>

namespace quorlin {

// The built-in resource "LocalNotificationSettings": the large icon's picture
// name and the channel's name and description.
struct LocalNotificationSettings {
    std::string icon;
    std::string name;
    std::string description;

    // A missing or broken resource is logged and gives empty texts.
    static LocalNotificationSettings Load();
};

}  // namespace quorlin
