#pragma once
#include <functional>

namespace quorlin::test {

// Runs the remote content road with no newer version configured, so the
// shipped bundle answers every level key. `tickFrame` runs one frame; the
// result says whether the content item completed within ten frames.
bool StartShippedContent(const std::function<void()>& tickFrame);

}  // namespace quorlin::test
