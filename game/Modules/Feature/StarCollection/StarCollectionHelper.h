#pragma once

namespace quorlin {

// The star collection as the level controller sees it. This build has no
// star-collection event: its bar is never active and its stored state has no
// event id, so no level adds stars.
class StarCollectionHelper {
public:
    enum class EventLengthType { None = 0 };
    struct PersistedData {
        int Id = 0;
        EventLengthType eventLengthType = EventLengthType::None;
        int Progress = 0;
        int WinStreakStartStep = 0;
    };

    static bool IsBarActive();
    static PersistedData GetPersistedData();
    // Adds multiplierAmount x progress stars to a running event and answers the
    // stars added; without an event nothing is added and 0 is answered.
    static int AddProgress(float multiplierAmount, int progress, bool isDebug);
};

}  // namespace quorlin
