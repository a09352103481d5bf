#include "engine/Log.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "engine/Statics.h"

namespace engine {
namespace {
// The engine's own handler: standard error.
class EngineLogHandler final : public ILogHandler {
public:
    void LogFormat(LogLevel level, const std::string& message) override;
    void LogException(const std::exception& exception, std::string_view context) override {
        LogFormat(LogLevel::Exception,
                  context.empty() ? std::string(exception.what()) : std::string(context) + ": " + exception.what());
    }
};

using ListenerPtr = std::shared_ptr<const Log::Handler>;
using Snapshot = std::vector<ListenerPtr>;

// Not a reset-able static: listeners are installed by hosts and fixtures
// around the lifetime of the module states, and must survive their resets.
// The handler and filter are the program's and are reset with it.
struct LogState {
    std::mutex mutex;
    // Told whenever a write has let go of its listeners.
    std::condition_variable released;
    std::map<int, ListenerPtr> handlers;
    int nextId = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Warning;
    std::shared_ptr<ILogHandler> engineHandler = std::make_shared<EngineLogHandler>();
    std::shared_ptr<ILogHandler> handler = engineHandler;
    LogLevel filter = LogLevel::Info;
    bool resetRegistered = false;
};
LogState& L() {
    static LogState state;
    return state;
}

// The listeners that writes under way on this thread are calling: a listener
// may log again, or remove a listener, while it runs.
thread_local std::vector<const Snapshot*> tl_writing;

void EngineLogHandler::LogFormat(LogLevel level, const std::string& message) {
    bool echo;
    LogLevel echoLevel;
    {
        std::lock_guard lock(L().mutex);
        echo = L().echo;
        echoLevel = L().echoLevel;
    }
    if (echo && level >= echoLevel)
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                     message.c_str());
}

void RegisterResetOnce() {
    // Called with the lock held.
    if (L().resetRegistered) return;
    L().resetRegistered = true;
    Statics::Register([] {
        std::lock_guard lock(L().mutex);
        L().handler = L().engineHandler;
        L().filter = LogLevel::Info;
    });
}

// Listeners first, outside the lock so that one may log again; answers the
// logger's handler when the filter lets the level pass.
std::shared_ptr<ILogHandler> Notify(LogLevel level, const std::string& text) {
    Snapshot listeners;
    std::shared_ptr<ILogHandler> handler;
    {
        std::lock_guard lock(L().mutex);
        listeners.reserve(L().handlers.size());
        for (const auto& [id, listener] : L().handlers) listeners.push_back(listener);
        if (level >= L().filter) handler = L().handler;
    }
    tl_writing.push_back(&listeners);
    for (const ListenerPtr& listener : listeners) {
        try {
            (*listener)(level, text);
        } catch (...) {
            // A broken listener must not take the caller down with it.
        }
    }
    tl_writing.pop_back();
    if (!listeners.empty()) {
        listeners.clear();
        std::lock_guard lock(L().mutex);
        L().released.notify_all();
    }
    return handler;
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
    const std::string text = context.empty() ? std::string(e.what()) : std::string(context) + ": " + e.what();
    if (auto handler = Notify(LogLevel::Exception, text)) {
        try {
            handler->LogException(e, context);
        } catch (...) {
        }
    }
}

void Log::Write(LogLevel level, std::string_view message) {
    const std::string text(message);
    if (auto handler = Notify(level, text)) {
        try {
            handler->LogFormat(level, text);
        } catch (...) {
            // The logger never throws into the code that logs.
        }
    }
}

int Log::AddHandler(Handler handler) {
    std::lock_guard lock(L().mutex);
    int id = L().nextId++;
    L().handlers[id] = std::make_shared<const Handler>(std::move(handler));
    return id;
}

void Log::RemoveHandler(int id) {
    std::unique_lock lock(L().mutex);
    const auto it = L().handlers.find(id);
    if (it == L().handlers.end()) return;
    const ListenerPtr listener = std::move(it->second);
    L().handlers.erase(it);
    // Writes on other threads that took the listener before it went may still
    // be calling it; once this returns, whatever it refers to may be
    // destroyed, so wait for them. Writes on this thread (a listener removing
    // itself) cannot be waited for and are counted out.
    long mine = 0;
    for (const Snapshot* snapshot : tl_writing) mine += std::count(snapshot->begin(), snapshot->end(), listener);
    L().released.wait(lock, [&] { return listener.use_count() <= 1 + mine; });
}

std::shared_ptr<ILogHandler> Log::GetLogHandler() {
    std::lock_guard lock(L().mutex);
    return L().handler;
}

void Log::SetLogHandler(std::shared_ptr<ILogHandler> handler) {
    std::lock_guard lock(L().mutex);
    RegisterResetOnce();
    L().handler = handler ? std::move(handler) : L().engineHandler;
}

LogLevel Log::GetFilterLevel() {
    std::lock_guard lock(L().mutex);
    return L().filter;
}

void Log::SetFilterLevel(LogLevel level) {
    std::lock_guard lock(L().mutex);
    RegisterResetOnce();
    L().filter = level;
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
