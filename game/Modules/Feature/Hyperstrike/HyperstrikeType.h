#pragma once

namespace quorlin {

// One shot of the Hyper Strike gun: a single bolt, or a lucky strike's several.
enum class HyperstrikeType { Normal = 0, LuckyStrike = 1 };

}  // namespace quorlin
