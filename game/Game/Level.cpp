/*
 * Turns a level text into a Level that is complete and consistent enough to build a board from.
 * Parse maps JSON keys to fields through one JsonReader, which carries a failure from any helper
 * back to a single test near its end. FindFault then checks the values against each other and
 * against the template counts. Load runs the two in that order and logs why a level is refused.
 */
#include "game/Game/Level.h"

#include <fmt/format.h>

#include <unordered_set>

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace quorlin {
namespace {

using json = nlohmann::json;

// A level is a few kilobytes; the passengers' cells nest four deep.
constexpr engine::JsonLimits kLevelLimits{256u << 10, 8};

// Row and column names; a null entry reads as an empty name, as a missing
// label would.
void ReadNames(engine::JsonReader& read, const json& doc, const char* key, std::vector<std::string>& out) {
    // Without a list to read, the names already in out stay as they are.
    const json* list = read.Array(doc, key, true);
    if (!list) return;
    out.clear();
    for (const json& entry : *list) {
        std::string name;
        // A null entry skips the conversion and still adds an empty name, so the later names keep
        // their row or column numbers.
        if (!entry.is_null() && !engine::JsonReader::Convert(entry, name)) {
            read.Fail(fmt::format("\"{}\" must be a list of texts", key));
            return;
        }
        out.push_back(std::move(name));
    }
}

// Each coordinate is optional on its own: {"x": 2} changes the row and leaves the column at its
// earlier value, 0 for a fresh passenger.
void ReadPos(engine::JsonReader& read, const json& obj, const char* key, Level::GridPos& out) {
    if (const json* pos = read.Object(obj, key, false)) {
        read.Optional(*pos, "x", out.x);
        read.Optional(*pos, "y", out.y);
    }
}

bool ReadPerson(const json& obj, Level::PersonData& person, engine::JsonReader& read) {
    if (!obj.is_object()) return read.Fail("every entry of \"people\" must be an object");
    ReadPos(read, obj, "initialPos", person.initialPos);
    // "pos" is the passenger's position while a level is played; a level starts with it on initialPos.
    ReadPos(read, obj, "targetPos", person.targetPos);
    read.Optional(obj, "moveLimit", person.moveLimit);
    read.Optional(obj, "type", person.type);
    read.Optional(obj, "hideRow", person.hideRow);
    read.Optional(obj, "hideCol", person.hideCol);
    read.Optional(obj, "timeLimit", person.timeLimit);
    person.pos = person.initialPos;
    return read.Ok();
}

}  // namespace

std::string Level::GridPos::ToString() const { return fmt::format("[{},{}]", x, y); }

// Each part falls back to "?" separately. With row name "3" and column name "A" the label is "A3"
// when letterFirst, else "3A"; hiding the row gives "A?" or "?A". A position outside the names is
// accepted, negative ones included.
std::string Level::GetLabelForPos(GridPos pos, bool hideRow, bool hideCol, bool letterFirst) const {
    const bool rowKnown = pos.x >= 0 && static_cast<size_t>(pos.x) < rowNames.size();
    const bool colKnown = pos.y >= 0 && static_cast<size_t>(pos.y) < colNames.size();
    const std::string row = (hideRow || !rowKnown) ? "?" : rowNames[static_cast<size_t>(pos.x)];
    const std::string col = (hideCol || !colKnown) ? "?" : colNames[static_cast<size_t>(pos.y)];
    return letterFirst ? col + row : row + col;
}

std::optional<Level> Level::Parse(std::string_view text, std::string& error) {
    error.clear();
    const auto doc = engine::JsonReader::Parse(text, error, kLevelLimits);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = doc->is_null() ? "the level text is empty" : "the level text is not a JSON object";
        return std::nullopt;
    }

    Level level;
    engine::JsonReader read;
    read.Required(*doc, "grid", level.grid);
    read.Optional(*doc, "gridNumRows", level.gridNumRows);
    read.Optional(*doc, "gridNumColumns", level.gridNumColumns);
    read.Optional(*doc, "moveCount", level.moveCount);
    ReadNames(read, *doc, "rowNames", level.rowNames);
    ReadNames(read, *doc, "colNames", level.colNames);
    read.Optional(*doc, "levelName", level.levelName);
    // Read as a plain number, so that a value outside the enum can be refused with a message
    // before the cast.
    int levelType = static_cast<int>(LevelType::Normal);
    read.Optional(*doc, "levelType", levelType);
    read.Optional(*doc, "levelTime", level.levelTime);
    read.Optional(*doc, "skipDuration", level.skipDuration);
    read.Optional(*doc, "rewardCoins", level.rewardCoins);
    read.Optional(*doc, "skipAttemptCount", level.skipAttemptCount);
    read.Optional(*doc, "Move", level.Move);
    read.Optional(*doc, "Time", level.Time);
    if (const json* people = read.Array(*doc, "people", true)) {
        for (const json& entry : *people) {
            PersonData person;
            // The first bad passenger ends the loop; the failure stays in the reader and the test
            // below discards the whole level.
            if (!ReadPerson(entry, person, read)) break;
            level.people.push_back(person);
        }
    }
    if (!read.Ok()) {
        error = read.Error();
        return std::nullopt;
    }
    // Accepts every number between these two, so Normal must stay the lowest and SurvivorMode the
    // highest level type.
    if (levelType < static_cast<int>(LevelType::Normal) || levelType > static_cast<int>(LevelType::SurvivorMode)) {
        error = fmt::format("\"levelType\" {} is not a level type", levelType);
        return std::nullopt;
    }
    level.levelType = static_cast<LevelType>(levelType);
    return level;
}

// The checks run in a needed order: the sizes are proved first, because the later ones index the
// grid with them. The first fault found is returned.
std::string Level::FindFault(int seatTemplateCount, int personTemplateCount) const {
    const int rows = gridNumRows;
    const int cols = gridNumColumns;
    if (rows < 1 || cols < 1)
        return fmt::format("the grid is {} x {}; it needs at least one row and one column", rows, cols);
    // Widened before multiplying, since two large int sizes could overflow. A grid of 3 rows and 2
    // columns needs 6 values; a longer list passes and its surplus is not looked at.
    const int64_t cells = static_cast<int64_t>(rows) * cols;
    if (static_cast<int64_t>(grid.size()) < cells)
        return fmt::format("\"grid\" holds {} values for {} cells", grid.size(), cells);
    if (static_cast<int64_t>(rowNames.size()) < rows)
        return fmt::format("\"rowNames\" holds {} names for {} rows", rowNames.size(), rows);
    if (static_cast<int64_t>(colNames.size()) < cols)
        return fmt::format("\"colNames\" holds {} names for {} columns", colNames.size(), cols);
    // The grid runs column by column, so the remainder gives the row and the quotient the column:
    // with 3 rows, i = 4 is cell [1,1].
    for (int64_t i = 0; i < cells; ++i) {
        const int v = grid[static_cast<size_t>(i)];
        // Templates are numbered from 1, so a value equal to the count is still valid: with two
        // templates, 0, 1 and 2 pass and 3 is refused.
        if (v < 0 || (seatTemplateCount >= 0 && v > seatTemplateCount))
            return fmt::format("cell [{},{}] names seat template {} of {}", i % rows, i / rows, v,
                               seatTemplateCount < 0 ? 0 : seatTemplateCount);
    }
    std::unordered_set<GridPos> starts;
    for (size_t i = 0; i < people.size(); ++i) {
        const PersonData& p = people[i];
        // TemplateIndex turns types of 0 or less into index 0, so they pass whenever there is at
        // least one template.
        if (personTemplateCount >= 0 && p.TemplateIndex() >= personTemplateCount)
            return fmt::format("passenger {} names passenger template {} of {}", i, p.type, personTemplateCount);
        if (!Contains(p.initialPos))
            return fmt::format("passenger {} starts at {} outside the grid", i, p.initialPos.ToString());
        // insert reports false when the cell is already in the set, which reveals a shared start
        // without comparing every pair.
        if (!starts.insert(p.initialPos).second)
            return fmt::format("passenger {} starts at {}, where another passenger stands", i, p.initialPos.ToString());
        // Contains must be tested first: CellValue indexes the grid unchecked, and the short
        // circuit keeps it from seeing an outside cell.
        if (!Contains(p.targetPos) || CellValue(p.targetPos) == 0)
            return fmt::format("passenger {} holds a ticket for {}, which is not a seat", i, p.targetPos.ToString());
    }
    return {};
}

std::optional<Level> Level::Load(std::string_view text, int seatTemplateCount, int personTemplateCount) {
    std::string error;
    std::optional<Level> level = Parse(text, error);
    // Runs only on a parsed level, so a message from Parse is never overwritten.
    if (level) error = level->FindFault(seatTemplateCount, personTemplateCount);
    if (error.empty()) return level;
    // The text is parsed a second time only after a failure, to tell broken syntax from valid JSON
    // with unusable content.
    if (!level && !json::accept(text)) {
        // A text that is not JSON at all reports the parser's own message.
        engine::Log::Error(error);
        return std::nullopt;
    }
    engine::Log::Error(fmt::format("Broken level file: {}", error));
    engine::Log::Error("Level could not be loaded!");
    return std::nullopt;
}

}  // namespace quorlin
