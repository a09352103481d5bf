#include "game/Modules/Utility/Backend/CountryHelper.h"

namespace quorlin {

// No lookup has answered yet in this build, so there is no code to give.
std::string CountryHelper::GetCountryCode() { return ""; }

}  // namespace quorlin
