#pragma once

namespace quorlin {

// Where a tooltip stands: above the point, below it, or below when the point
// is above the given centre and above otherwise.
enum class VerticalViewType { AlwaysOnTop = 0, AlwaysOnBottom = 1, Dynamic = 2 };

}  // namespace quorlin
