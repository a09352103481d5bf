#pragma once
#include "engine/Event.h"

namespace quorlin {

// The application's focus: raised when it resumes and when it goes to the background.
class FocusHelper {
public:
    static engine::Event<>& OnFocusGained();
    static engine::Event<>& OnFocusLost();
};

}  // namespace quorlin
