#pragma once
#include <string>

namespace quorlin {

// The attribution module: what the SDK's conversion data says about the install.
class AttributionHelper {
public:
    static void OnConversionDataSuccess(const std::string& conversionData);
};

}  // namespace quorlin
