#pragma once
#include <string>

namespace sdk {

// Receives the attribution SDK's conversion callbacks, on the main thread.
class IAttributionConversionListener {
public:
    virtual ~IAttributionConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

}  // namespace sdk
