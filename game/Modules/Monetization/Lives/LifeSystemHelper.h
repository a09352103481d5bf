#pragma once

namespace quorlin {

// Lives as the play gate. What the rest of the program asks of them is here;
// the lives themselves (counting, refilling, their screens and warnings) come
// with their feature.
class LifeSystemHelper {
public:
    // Lives are switched on by configuration (LifeEnabled) and the level
    // index has reached LifeOpenLevel.
    static bool IsLifeSystemActive();
    // Giving up the level now would cost a life. No life is taken while the
    // lives are not counted, so this answers false until they are.
    static bool DoesFailWarningExist();
};

}  // namespace quorlin
