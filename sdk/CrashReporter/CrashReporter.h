#pragma once
#include <map>
#include <string>
#include <vector>

namespace sdk {

// Stand-in for the crash reporter of the analytics vendor: custom keys, a
// breadcrumb log and non-fatal exceptions, kept for the next report as the
// phone SDK keeps them. Tests and the host read what was recorded.
class CrashReporter {
public:
    static void SetUserId(const std::string& id);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void Log(const std::string& message);
    static void RecordException(const std::string& message);

    static std::string UserId();
    static const std::map<std::string, std::string>& CustomKeys();
    // "" when the key was never set.
    static std::string CustomKey(const std::string& key);
    static const std::vector<std::string>& LogLines();
    static const std::vector<std::string>& Exceptions();
};

}  // namespace sdk
