#pragma once

namespace quorlin {

// The answer a purchase's completion gets.
enum class IAPResultType { Success = 0, Fail = 1 };

}  // namespace quorlin
