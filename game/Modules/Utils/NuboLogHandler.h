#pragma once
#include <memory>

#include "engine/Log.h"

namespace quorlin {

// The program's log handler, in front of the engine's: from its installation
// on only errors and exceptions pass the logger's filter, and every exception
// logged also reaches the analytics destinations (the crash reporter).
class NuboLogHandler final : public engine::ILogHandler {
public:
    // Start-up hook: keeps the current handler, installs a NuboLogHandler in
    // its place and sets the filter. Installing again changes nothing.
    static void Init();

    explicit NuboLogHandler(std::shared_ptr<engine::ILogHandler> defaultHandler);

    void LogFormat(engine::LogLevel level, const std::string& message) override;
    // Any thread: analytics hears of the exception on the main thread.
    void LogException(const std::exception& exception, std::string_view context) override;

private:
    std::shared_ptr<engine::ILogHandler> _defaultLogHandler;
};

}  // namespace quorlin
