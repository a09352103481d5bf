#pragma once

namespace quorlin {

// The program's log handler: from its installation on, only errors and
// exceptions pass the logger's filter.
class NuboLogHandler {
public:
    // Installing again changes nothing.
    static void Init();
};

}  // namespace quorlin
