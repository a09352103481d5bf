#pragma once

namespace quorlin {

class BaseScreen;

// Drawing orders of the open screens: the first opened screen of a scene
// draws at 20, every later opening 10 above the highest open one.
class ScreenSortingHelper {
public:
    static constexpr int BaseSorting = 10;
    static constexpr int SortingOffset = 10;

    // Gives the screen (its canvas and its fixers) the order above every
    // sorted screen, records and returns it.
    static int HandleSorting(BaseScreen& screen);
    static void Forget(const BaseScreen& screen);
    static void Clear();
    // The id of the sorting layer "Screens".
    static int sortingLayerId();
};

}  // namespace quorlin
