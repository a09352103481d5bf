#pragma once
#include <string>

namespace quorlin {

// Why an advertisement failed to load, as the analytics events carry it.
struct AdErrorInfo {
    std::string errorCode;
    std::string errorMessage;
};

}  // namespace quorlin
