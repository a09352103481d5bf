#pragma once
#include <string>

namespace quorlin {

class OverlayWarning;

// A short text over everything ("Ad not loaded yet"). The toast belongs to
// the current scene; after a scene change the next toast is made again.
class OverlayWarningHelper {
public:
    static constexpr int CanvasSortingOrder = 100;

    static void ShowTextWarning(const std::string& text);
    // The toast of the current scene; none before the first toast.
    static OverlayWarning* GetOverlayWarning();
};

}  // namespace quorlin
