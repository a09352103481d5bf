#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// One key of the built-in resource "SDKKeyData", with its value per platform.
struct SDKKeyData {
    std::string key;  // the name of an SDKSettingsKey
    bool hasAndroidValue = false;
    bool hasIosValue = false;
    std::string androidValue;
    std::string iosValue;
};

// The resource "SDKKeyData": {"Items": [SDKKeyData, ...]}.
struct SDKKeyDataContainer {
    std::vector<SDKKeyData> Items;

    // Missing members keep their defaults. None with a reason when the text is
    // not such an object or a member holds a value of another type.
    static std::optional<SDKKeyDataContainer> FromJson(const std::string& text, std::string* error = nullptr);
};

}  // namespace quorlin
