#pragma once
#include <string>

namespace quorlin {

enum class ShowAdRequestType { Rewarded = 0, Interstitial = 1 };

// Every caller tests only for Failed: any other result counts as earned.
enum class AdShowResult { Success = 0, Failed = 1, Skipped = 2 };

// Who asks for an advertisement: the placement name and a free extra value
// for analytics ("" when there is none).
struct AdCallerInfo {
    std::string triggerId;
    std::string custom;
};

}  // namespace quorlin
