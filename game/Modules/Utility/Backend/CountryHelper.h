#pragma once
#include <string>

namespace quorlin {

// The player's country from the backend's location lookup.
class CountryHelper {
public:
    // The country code of the kept lookup answer; empty while there is none.
    static std::string GetCountryCode();
};

}  // namespace quorlin
