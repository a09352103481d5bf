#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorlin {

enum class FirebaseRemoteConfigStatus { Initializing = 0, Success = 1, Failure = 2 };
const char* FirebaseRemoteConfigStatusName(FirebaseRemoteConfigStatus status);

// Where the value of a remote key came from in this run.
enum class RemoteConfigSource { None = 0, Cache = 1, Remote = 2, LockByForce = 3 };
const char* RemoteConfigSourceName(RemoteConfigSource source);

// A remote document ("config_2", "new_ab_system_2", "force_update"). It reads
// itself from JSON without throwing (conditions through
// ConfigConditionSerializationBinder, with their "$type"), writes itself the
// same way, and checks itself as a whole before it is used.
class BaseConfigData {
public:
    virtual ~BaseConfigData() = default;
    virtual bool TryValidate(std::string& error) const = 0;
    virtual bool Read(const nlohmann::json& json, std::string& error) = 0;
    virtual nlohmann::json Write() const = 0;
};

}  // namespace quorlin
