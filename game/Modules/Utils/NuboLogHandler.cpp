#include "game/Modules/Utils/NuboLogHandler.h"

#include <stdexcept>
#include <string>

#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Utils/NUBOMainThreadDispatcher.h"

namespace quorlin {

void NuboLogHandler::Init() {
    std::shared_ptr<engine::ILogHandler> current = engine::Log::GetLogHandler();
    if (!std::dynamic_pointer_cast<NuboLogHandler>(current))
        engine::Log::SetLogHandler(std::make_shared<NuboLogHandler>(std::move(current)));
    engine::Log::SetFilterLevel(engine::LogLevel::Error);
}

NuboLogHandler::NuboLogHandler(std::shared_ptr<engine::ILogHandler> defaultHandler)
    : _defaultLogHandler(std::move(defaultHandler)) {}

void NuboLogHandler::LogFormat(engine::LogLevel level, const std::string& message) {
    _defaultLogHandler->LogFormat(level, message);
}

void NuboLogHandler::LogException(const std::exception& exception, std::string_view context) {
    try {
        _defaultLogHandler->LogException(exception, context);
        // The destinations run on the main thread; an exception logged by a
        // worker (an SDK callback, the HTTP thread) is handed over with its text.
        NUBOMainThreadDispatcher::ExecuteOnMainThread(
            [error = std::runtime_error(exception.what())] { Analytics::OnExceptionCaught(error); });
    } catch (const std::exception& e) {
        // Through LogFormat only, so a failing report cannot loop.
        LogFormat(engine::LogLevel::Error,
                  std::string("Exception caught while logging exception (to avoid infinite loop):\n ") + e.what());
    }
}

}  // namespace quorlin
