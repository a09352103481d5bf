#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace quorlin::test {

// Records every log message while it lives.
class LogCapture {
public:
    struct Entry {
        engine::LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Whether a message at `level` or above contains `text`.
    bool Contains(const std::string& text, engine::LogLevel level = engine::LogLevel::Info) const;
    size_t Count(engine::LogLevel level) const;  // messages at exactly this level
    std::string AllText() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
    int _handler;
};

}  // namespace quorlin::test
