#pragma once
#include <string>

namespace quorlin {

// Looks after the player's stored progress around the preference store's own
// care: it asks for the store's backup copy at quiet moments (a level has
// ended and its scene is left, the application goes to the background), and
// tells the player once per run, by a toast in the first scene that has one,
// when the stored progress came back from that copy, could not be read, or
// cannot be saved.
class PlayerDataHelper {
public:
    static constexpr const char* RestoredText = "Your progress was restored from the last save.";
    static constexpr const char* UnreadableText = "Your saved progress could not be read. A copy was kept.";
    static constexpr const char* CannotSaveText = "Your progress cannot be saved on this device.";

    // Start-up hook before the first scene loads.
    static void Init();
};

}  // namespace quorlin
