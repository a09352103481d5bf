#pragma once

namespace quorlin {

// How a tooltip is placed sideways: where it is put, pushed back inside the
// screen, or centred on its parent.
enum class HorizontalViewType { Static = 0, Dynamic = 1, Centered = 2 };

}  // namespace quorlin
