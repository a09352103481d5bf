#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "game/LevelRace/LevelRaceData.h"

namespace quorlin {

// A row of the race's leaderboards: name, slider and "{0}/{1}" of the
// levels won, the medal of its place and the racer's avatar.
//   {"type": "LevelRaceLeaderboardItem", "medalSprites": [...], "playerNameFont": "Bold", "botNameFont": "Normal"}
// Parts: "Name", "Slider", "Progress", "Medal", "Avatar" (an AvatarSetter).
class LevelRaceLeaderboardItem : public engine::Component {
public:
    // isEnd is not used: both boards fill their rows alike.
    virtual void Prepare(bool isEnd, const LevelRaceRankingEntry& entry);

    void Deserialize(const nlohmann::json& data) override;

    std::vector<engine::Sprite> medalSprites;  // by place
    engine::Text::FontStyle playerNameFont = engine::Text::FontStyle::Bold;
    engine::Text::FontStyle botNameFont = engine::Text::FontStyle::Normal;

protected:
    // Everything but the name's font: shared with the banner's rows.
    void Fill(const LevelRaceRankingEntry& entry);
};

// A row of the race banner on the level-complete screen: as a leaderboard
// row, with bot names in white and no font change.
//   {"type": "LevelRaceCompleteItem", "medalSprites": [...]}
class LevelRaceCompleteItem : public LevelRaceLeaderboardItem {
public:
    void Prepare(const LevelRaceRankingEntry& entry);
    void Prepare(bool, const LevelRaceRankingEntry& entry) override { Prepare(entry); }
};

// Fills the five rows "<rowsPath>/0" .. "<rowsPath>/4" of `owner` from the rankings.
void FillLevelRaceRows(const engine::Component& owner, const std::string& rowsPath, bool isEnd);

}  // namespace quorlin
