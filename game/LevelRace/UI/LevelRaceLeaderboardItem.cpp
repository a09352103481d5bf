/*
 * Turns ranking entries into visible rows for the leaderboards and the success banner. The row
 * filler takes the rankings once and hands entry i to row i through the virtual Prepare, so each
 * kind of row can add its own name styling after the shared fill. A bot index of -1 marks the
 * player throughout.
 */
#include "game/LevelRace/UI/LevelRaceLeaderboardItem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "game/League/UI/AvatarSetter.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

// A missing or non-text value keeps the fallback, but an unknown name gives Normal: "bold" in
// lower case would turn a Bold default into Normal.
engine::Text::FontStyle FontFrom(const nlohmann::json& data, const char* key, engine::Text::FontStyle fallback) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_string()) return fallback;
    const std::string name = it->get<std::string>();
    if (name == "Bold") return engine::Text::FontStyle::Bold;
    if (name == "Italic") return engine::Text::FontStyle::Italic;
    if (name == "BoldAndItalic") return engine::Text::FontStyle::BoldAndItalic;
    return engine::Text::FontStyle::Normal;
}
}  // namespace

void LevelRaceLeaderboardItem::Deserialize(const nlohmann::json& data) {
    if (const auto it = data.find("medalSprites"); it != data.end() && it->is_array())
        for (const auto& value : *it) {
            engine::Sprite sprite;
            std::string error;
            if (!engine::Sprite::FromJson(value, sprite, error))
                engine::Log::Error("LevelRaceLeaderboardItem medal sprite: " + error);
            // Added even when reading failed, because the index is the place: if the second sprite
            // is bad, the third must still sit at index 2.
            medalSprites.push_back(sprite);
        }
    playerNameFont = FontFrom(data, "playerNameFont", playerNameFont);
    botNameFont = FontFrom(data, "botNameFont", botNameFont);
}

void LevelRaceLeaderboardItem::Fill(const LevelRaceRankingEntry& entry) {
    const int goal = LevelRaceHelper::GetLevelGoal();
    const bool isUser = entry.botIndex == -1;
    // The player's entry name is a marker; the row shows the profile name.
    SetLabel(*this, "Name", isUser ? ProfileHelper::GetPlayerName() : entry.name);
    // A goal of 0 gives an empty slider instead of a division by zero. With 3 of 10 levels won,
    // the slider stands at 0.3 and the label reads "3/10".
    if (auto* slider = Find<engine::Slider>(*this, "Slider"))
        slider->SetValue(goal > 0 ? static_cast<float>(entry.progress) / static_cast<float>(goal) : 0.0f);
    SetLabel(*this, "Progress", fmt::format("{0}/{1}", entry.progress, goal));
    // A place without a sprite leaves the image as it is: with three sprites, orders 3 and 4
    // change nothing.
    if (auto* medal = Find<engine::Image>(*this, "Medal");
        medal && entry.order >= 0 && entry.order < static_cast<int>(medalSprites.size())) {
        medal->SetSprite(medalSprites[static_cast<size_t>(entry.order)]);
    }
    // A bot's index picks both parts of its avatar, so bot 2 gets icon 2 and frame 2.
    if (auto* avatar = Find<AvatarSetter>(*this, "Avatar")) {
        if (isUser)
            avatar->Set(ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Icon),
                        ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Frame));
        else
            avatar->Set(entry.botIndex, entry.botIndex);
    }
}

void LevelRaceLeaderboardItem::Prepare(bool, const LevelRaceRankingEntry& entry) {
    Fill(entry);
    if (auto* name = Find<engine::Text>(*this, "Name"))
        name->SetFontStyle(entry.botIndex == -1 ? playerNameFont : botNameFont);
}

// Only bots are recoloured; the player's name keeps the colour it already has.
void LevelRaceCompleteItem::Prepare(const LevelRaceRankingEntry& entry) {
    Fill(entry);
    if (auto* name = Find<engine::Text>(*this, "Name"); name && entry.botIndex != -1) name->SetColor({1, 1, 1, 1});
}

void FillLevelRaceRows(const engine::Component& owner, const std::string& rowsPath, bool isEnd) {
    const auto rankings = LevelRaceHelper::GetRankings();
    for (size_t i = 0; i < rankings.size(); ++i)
        if (auto* row = Find<LevelRaceLeaderboardItem>(owner, rowsPath + "/" + std::to_string(i)))
            row->Prepare(isEnd, rankings[i]);
}

}  // namespace quorlin
