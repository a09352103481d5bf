#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

std::string_view LogLevelName(LogLevel level);

// The program's log. May be called from any thread. Handlers (the game's log
// handler, a test capture, the host's log file) receive every message; without
// a handler warnings and errors go to standard error.
class Log {
public:
    using Handler = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& e, std::string_view context = {});
    static void Write(LogLevel level, std::string_view message);

    // Adds a handler; returns its id for RemoveHandler.
    static int AddHandler(Handler handler);
    static void RemoveHandler(int id);
    // Whether messages without a handler are echoed to standard error (on by default).
    static void SetEchoToStderr(bool echo);
    // The lowest level echoed to standard error.
    static void SetEchoLevel(LogLevel level);
};

}  // namespace engine
