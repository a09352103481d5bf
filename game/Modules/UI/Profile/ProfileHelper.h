#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Sprite.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

enum class AvatarElementType { Icon = 0, Frame = 1 };

struct ProfileElement {
    engine::Sprite sprite;
};

// An avatar catalogue among the built-in resources ("IconData", "FrameData"):
//   {"type": 0, "elements": [{"sprite": {"name": "avatar_0", "shape": "circle", "color": "#F2A65A", "label": "A"}}]}
// An index into `elements` is an icon or frame id.
struct ProfileData {
    std::vector<ProfileElement> elements;
    AvatarElementType type = AvatarElementType::Icon;

    // None, with the reason, for text that is no catalogue.
    static std::optional<ProfileData> Parse(const std::string& text, std::string& error);
};

// The player's display name, avatar icon and frame, and the catalogues that
// the player and the simulated opponents pick their avatars from.
class ProfileHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::string> PlayerName{"PlayerName", ""};
        static inline const PersistedItem<int> EquippedAvatar{"EquippedAvatar", 6};
        static inline const PersistedItem<int> EquippedFrame{"EquippedFrame", 2};
    };

    // The stored name; an empty one is replaced by a random name, which is stored.
    static std::string GetPlayerName();
    // "Player" and a number from 1000 to 9998.
    static std::string GetRandomName();

    // The catalogues, loaded on first use; an unreadable one is logged and empty.
    static const ProfileData& iconData();
    static const ProfileData& frameData();
    static int GetRandomIcon();
    static int GetRandomFrame();

    // The picture of an icon or frame. An index outside the catalogue (an
    // old stored value, a bot's id) shows the first element; none for an
    // empty catalogue.
    static std::optional<engine::Sprite> GetProfileElementSpriteForIndex(AvatarElementType type, int index);
    static int GetActiveProfileElementIndex(AvatarElementType type);
    static std::optional<engine::Sprite> GetSpriteForEquippedProfileElement(AvatarElementType type);
    // Stores the icon or frame and tells every avatar on screen.
    static void SetEquippedProfileElement(AvatarElementType type, int id);

    [[nodiscard]] static engine::Event<>::Handle RegisterToAvatarUpdate(std::function<void()> onUpdate);
    static void UnregisterToAvatarUpdate(engine::Event<>::Handle& handle);

    // Names are letters and digits (ASCII).
    static bool IsCharAllowedInName(char32_t c);
};

}  // namespace quorlin
