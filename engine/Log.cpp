#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
// Not a reset-able static: log handlers are installed by hosts and fixtures
// around the lifetime of the module states, and must survive their resets.
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Handler> handlers;
    int nextId = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Warning;
};
LogState& L() {
    static LogState state;
    return state;
}
}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "Unknown";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(const std::exception& e, std::string_view context) {
    std::string text = context.empty() ? std::string(e.what()) : std::string(context) + ": " + e.what();
    Write(LogLevel::Exception, text);
}

void Log::Write(LogLevel level, std::string_view message) {
    std::map<int, Handler> handlers;
    bool echo;
    LogLevel echoLevel;
    {
        std::lock_guard lock(L().mutex);
        handlers = L().handlers;
        echo = L().echo;
        echoLevel = L().echoLevel;
    }
    const std::string text(message);
    // Handlers run outside the lock so that a handler may log again.
    for (auto& [id, handler] : handlers) {
        try {
            handler(level, text);
        } catch (...) {
            // A broken handler must not take the caller down with it.
        }
    }
    if (echo && level >= echoLevel) {
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                     text.c_str());
    }
}

int Log::AddHandler(Handler handler) {
    std::lock_guard lock(L().mutex);
    int id = L().nextId++;
    L().handlers[id] = std::move(handler);
    return id;
}

void Log::RemoveHandler(int id) {
    std::lock_guard lock(L().mutex);
    L().handlers.erase(id);
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(L().mutex);
    L().echo = echo;
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard lock(L().mutex);
    L().echoLevel = level;
}

}  // namespace engine
