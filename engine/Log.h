#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

std::string_view LogLevelName(LogLevel level);

// What the logger hands its messages to. The engine's own handler writes them
// to standard error (the phone's system log); a program may put its own in
// front of it and forward to the one it replaced.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(LogLevel level, const std::string& message) = 0;
    virtual void LogException(const std::exception& exception, std::string_view context) = 0;
};

// The program's log. May be called from any thread.
//
// Every message first reaches the listeners (AddHandler: the host's log file,
// a test's capture), which watch everything the program says. Then the
// logger's filter drops what is below its level, and the log handler gets the
// rest.
class Log {
public:
    using Handler = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& e, std::string_view context = {});
    static void Write(LogLevel level, std::string_view message);

    // Adds a listener; returns its id for RemoveHandler. A listener runs on the
    // thread that logs, so it may run on several threads at once.
    static int AddHandler(Handler handler);
    // Once it returns the listener is never called again (calls under way on
    // other threads have ended), so what it refers to may go.
    static void RemoveHandler(int id);

    // The logger's handler (never null: null puts the engine's own back) and
    // filter (Info: everything passes). Both return to these defaults when the
    // program's state is reset.
    static std::shared_ptr<ILogHandler> GetLogHandler();
    static void SetLogHandler(std::shared_ptr<ILogHandler> handler);
    static LogLevel GetFilterLevel();
    static void SetFilterLevel(LogLevel level);

    // Whether the engine's own handler writes to standard error (on by
    // default), and from which level.
    static void SetEchoToStderr(bool echo);
    static void SetEchoLevel(LogLevel level);
};

}  // namespace engine
