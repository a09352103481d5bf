/*
 * Records a user id, custom keys, log lines and exception messages in one shared in-memory state,
 * from which the readers return them. The writers, UserId and CustomKey take the state's mutex.
 * Nothing is sent or written to disk here, and log lines and exceptions stay in the order they
 * were recorded.
 */
#include "sdk/CrashReporter/CrashReporter.h"

#include <mutex>

#include "engine/Statics.h"

namespace sdk {
namespace {
struct State {
    std::mutex mutex;  // the phone SDK takes calls from any thread
    std::string userId;
    std::map<std::string, std::string> keys;
    std::vector<std::string> log;
    std::vector<std::string> exceptions;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void CrashReporter::SetUserId(const std::string& id) {
    std::lock_guard lock(S().mutex);
    S().userId = id;
}

std::string CrashReporter::UserId() {
    std::lock_guard lock(S().mutex);
    // The copy for the caller is made while the lock is still held.
    return S().userId;
}

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(S().mutex);
    // Setting a key again replaces its value.
    S().keys[key] = value;
}

void CrashReporter::Log(const std::string& message) {
    std::lock_guard lock(S().mutex);
    S().log.push_back(message);
}

void CrashReporter::RecordException(const std::string& message) {
    std::lock_guard lock(S().mutex);
    S().exceptions.push_back(message);
}

const std::map<std::string, std::string>& CrashReporter::CustomKeys() { return S().keys; }

std::string CrashReporter::CustomKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    // Uses find because operator[] would add an empty entry for each unknown key asked about.
    auto it = S().keys.find(key);
    return it == S().keys.end() ? std::string() : it->second;
}

const std::vector<std::string>& CrashReporter::LogLines() { return S().log; }
const std::vector<std::string>& CrashReporter::Exceptions() { return S().exceptions; }

}  // namespace sdk
