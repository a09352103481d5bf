/*
 * Looks up recorded analytics events by name.
 */
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin::test {

// Returns copies, which later events do not affect.
std::vector<RecordingAnalyticsPlatform::Event> RecordingAnalyticsPlatform::Named(const std::string& name) const {
    std::vector<Event> found;
    for (const Event& e : events)
        if (e.name == name) found.push_back(e);
    return found;
}

const RecordingAnalyticsPlatform::Event* RecordingAnalyticsPlatform::Last(const std::string& name) const {
    // Searches from the newest back. The pointer leads into `events`, so recording another event
    // can invalidate it; null means no match.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace quorlin::test
