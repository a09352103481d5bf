#pragma once
#include <string>

namespace quorlin {

// The attribution module: what the SDK's conversion data says about the install.
class AttributionHelper {
public:
    static void OnConversionDataSuccess(const std::string& conversionData);
    // Whether the attribution is stored: both the conversion data and the
    // media source are non-empty ("empty" marks a player for whom none came in
    // time, and counts as set).
    static bool IsValueSet();
};

}  // namespace quorlin
