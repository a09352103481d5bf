#pragma once
#include <string>
#include <vector>

namespace quorlin {

// Every build that ever ran on this device, one JSON string under
// "InstalledAppVersions": {"Versions":[141,172]}.
struct InstalledVersions {
    std::vector<int> Versions;

    std::string ToJson() const;
    // A text that is not such a record reads as no builds; `error` says why
    // (empty for the stored default, whose single quotes are not JSON).
    static InstalledVersions FromJson(const std::string& text, std::string* error);
};

}  // namespace quorlin
