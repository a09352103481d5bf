/*
 * Turns the text of tournament data files into bots, end rows and offsets. Both Parse methods
 * first need a JSON object from ParseObject, and that is their one way to fail; below that level,
 * bad members are skipped and fields keep their defaults. Bots go through ReadBot, which picks the
 * class from the "$type" text and so decides which extra fields are read.
 */
#include "game/League/TournamentEventData.h"

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace quorlin {
namespace {
// One member, leniently: absent or null keeps the field, a bad value is
// logged and skipped.
template <class T>
void Member(const nlohmann::json& object, const char* key, T& field) {
    // A new reader for each member keeps an earlier error out of this message.
    engine::JsonReader read;
    if (!read.Optional(object, key, field)) engine::Log::Warning("JSON parse error: " + read.Error());
}

// "Tournament2Bot", also in the serializer's qualified forms
// ("Namespace.Tournament2Bot, Assembly").
std::string ClassName(const nlohmann::json& bot) {
    const auto it = bot.find("$type");
    if (it == bot.end() || !it->is_string()) return "";
    std::string name = it->get<std::string>();
    // The comma is cut first because the part after it may hold dots too: "A.Tournament2Bot, B.C"
    // becomes "A.Tournament2Bot" and then "Tournament2Bot", while cutting at the last dot first
    // would leave "C".
    if (const auto comma = name.find(','); comma != std::string::npos) name.resize(comma);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Fields of one class are read inside its branch, where the pointer still has the derived type;
// the shared ones follow through the base pointer. An unknown or missing class name gives null,
// and the caller leaves that bot out.
std::shared_ptr<TournamentBotData> ReadBot(const nlohmann::json& item) {
    const std::string name = ClassName(item);
    std::shared_ptr<TournamentBotData> bot;
    if (name == "Tournament1Bot") {
        bot = std::make_shared<Tournament1Bot>();
    } else if (name == "Tournament2Bot") {
        auto b = std::make_shared<Tournament2Bot>();
        Member(item, "ProgressBuffInterval", b->ProgressBuffInterval);
        Member(item, "ProgressBuffAmount", b->ProgressBuffAmount);
        Member(item, "ProgressBuffTimeLimit", b->ProgressBuffTimeLimit);
        bot = b;
    } else if (name == "Tournament3Bot") {
        auto b = std::make_shared<Tournament3Bot>();
        Member(item, "DailyActivity", b->DailyActivity);
        bot = b;
    } else {
        engine::Log::Warning("JSON parse error: a bot names no known class (\"" + name + "\")");
        return nullptr;
    }
    Member(item, "Id", bot->Id);
    Member(item, "CompetitiveProgressMaxLevel", bot->CompetitiveProgressMaxLevel);
    Member(item, "ConstantProgressMinute", bot->ConstantProgressMinute);
    Member(item, "ConstantProgressTrophy", bot->ConstantProgressTrophy);
    Member(item, "CompetitiveProgressRequiredLevelComplete", bot->CompetitiveProgressRequiredLevelComplete);
    Member(item, "LevelTypeProgressCycle", bot->LevelTypeProgressCycle);
    return bot;
}

std::optional<nlohmann::json> ParseObject(const std::string& text, std::string* error) {
    std::string why;
    auto json = engine::JsonReader::Parse(text, why, {1u << 20, 8});
    if (!json || !json->is_object()) {
        // Well-formed JSON that is no object leaves the parser's reason empty, so it gets its own
        // text. The error pointer may be null.
        if (error) *error = json ? "not a JSON object" : why;
        return std::nullopt;
    }
    return json;
}
}  // namespace

// An object without usable members still succeeds with empty lists, so GetEventData caches it and
// does not turn to the fallback set.
std::optional<TournamentEventData> TournamentEventData::Parse(const std::string& text, std::string* error) {
    const auto json = ParseObject(text, error);
    if (!json) return std::nullopt;
    TournamentEventData data;
    // The position in BotInfo is the botIndex of GetProgressForBot, and it counts the bots kept,
    // not the entries of the file: if the second of three is dropped, the third gets index 1. A
    // missing or null list is accepted silently.
    if (const auto it = json->find("BotInfo"); it != json->end() && it->is_array()) {
        for (const auto& item : *it)
            if (item.is_object())
                if (auto bot = ReadBot(item)) data.BotInfo.push_back(std::move(bot));
    } else if (it != json->end() && !it->is_null()) {
        engine::Log::Warning("JSON parse error: \"BotInfo\" is not a list");
    }
    if (const auto it = json->find("EndInfo"); it != json->end() && it->is_array()) {
        for (const auto& item : *it) {
            if (!item.is_object()) continue;
            // A row is added even when members are absent or bad; those keep the defaults of
            // TournamentEndInfoData.
            TournamentEndInfoData row;
            Member(item, "Rank", row.Rank);
            Member(item, "ChangeStatus", row.ChangeStatus);
            Member(item, "CoinRewardAmount", row.CoinRewardAmount);
            Member(item, "BoosterRewardAmount", row.BoosterRewardAmount);
            data.EndInfo.push_back(row);
        }
    } else if (it != json->end() && !it->is_null()) {
        engine::Log::Warning("JSON parse error: \"EndInfo\" is not a list");
    }
    return data;
}

std::optional<TournamentBotsOffsetData> TournamentBotsOffsetData::Parse(const std::string& text, std::string* error) {
    const auto json = ParseObject(text, error);
    if (!json) return std::nullopt;
    TournamentBotsOffsetData data;
    Member(*json, "DefaultOffsetLimit", data.DefaultOffsetLimit);
    Member(*json, "Offset", data.Offset);
    // Anything but a list here leaves the offsets empty without a warning, and the two values read
    // above still stand.
    if (const auto it = json->find("TournamentOffsets"); it != json->end() && it->is_array()) {
        for (const auto& item : *it) {
            if (!item.is_object()) continue;
            TournamentBotOffset o;
            Member(item, "PassedLevelCount", o.PassedLevelCount);
            Member(item, "OffsetLimit", o.OffsetLimit);
            data.TournamentOffsets.push_back(o);
        }
    }
    return data;
}

}  // namespace quorlin
