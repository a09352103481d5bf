#pragma once
#include <functional>
#include <memory>

#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin::test {

// The program started as the phone starts it, without the country road:
// every start-up hook, the shipped configuration read by its start-up item,
// a recording analytics destination, the quiet first scene and the hooks
// after it. `tickFrame` runs one frame. Null when the configuration did not
// complete within 30 frames.
std::shared_ptr<RecordingAnalyticsPlatform> StartWithShippedConfiguration(const std::function<void()>& tickFrame);

}  // namespace quorlin::test
