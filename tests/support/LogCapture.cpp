/*
 * Collects log messages through a handler registered for the object's lifetime. The mutex guards
 * the list, so messages may arrive from other threads while a test reads it.
 */
#include "tests/support/LogCapture.h"

namespace quorlin::test {

LogCapture::LogCapture() {
    // The handler captures `this`, which is why the class cannot be copied and the destructor
    // removes it.
    _handler = engine::Log::AddHandler([this](engine::LogLevel level, const std::string& message) {
        std::lock_guard lock(_mutex);
        _entries.push_back({level, message});
    });
}

LogCapture::~LogCapture() { engine::Log::RemoveHandler(_handler); }

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    // Returns a copy, which stays valid while logging goes on.
    return _entries;
}

bool LogCapture::Contains(const std::string& text, engine::LogLevel level) const {
    std::lock_guard lock(_mutex);
    for (const auto& e : _entries)
        if (e.level >= level && e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(engine::LogLevel level) const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (const auto& e : _entries) n += e.level == level ? 1 : 0;
    return n;
}

std::string LogCapture::AllText() const {
    std::lock_guard lock(_mutex);
    std::string out;
    for (const auto& e : _entries) {
        out += std::string(engine::LogLevelName(e.level)) + ": " + e.message + "\n";
    }
    return out;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace quorlin::test
