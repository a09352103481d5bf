#include "game/Game/Level.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/Log.h"

namespace quorlin {
namespace {

using json = nlohmann::json;

// Collects the parser's own message for a text that is not JSON; the parser
// is run without exceptions, so the message is caught through its SAX hook.
struct ParseErrorCatcher : json::json_sax_t {
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        return false;
    }
};

// Readers of one key: an absent (or null) key keeps the default; a value of
// another kind makes the whole text unusable, as the serializer would refuse it.
class Reader {
public:
    explicit Reader(std::string& error) : _error(error) {}
    bool Ok() const { return _error.empty(); }

    void Int(const json& obj, const char* key, int& out) {
        const json* v = Find(obj, key);
        if (!v) return;
        if (v->is_number_integer()) {
            const auto wide = v->get<int64_t>();
            if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(wide);
                return;
            }
        }
        Fail(key, "an int");
    }
    void Float(const json& obj, const char* key, float& out) { Scalar(obj, key, out, &json::is_number, "a number"); }
    void Bool(const json& obj, const char* key, bool& out) { Scalar(obj, key, out, &json::is_boolean, "a bool"); }
    void OptString(const json& obj, const char* key, std::optional<std::string>& out) {
        std::string value;
        if (Scalar(obj, key, value, &json::is_string, "a string")) out = std::move(value);
    }
    void IntArray(const json& obj, const char* key, std::vector<int>& out, bool& present) {
        const json* v = Find(obj, key);
        if (!v) return;
        if (!v->is_array()) return Fail(key, "an array");
        present = true;
        out.clear();
        out.reserve(v->size());
        for (const json& e : *v) {
            if (!e.is_number_integer() || e.get<int64_t>() < std::numeric_limits<int>::min() ||
                e.get<int64_t>() > std::numeric_limits<int>::max())
                return Fail(key, "an array of ints");
            out.push_back(static_cast<int>(e.get<int64_t>()));
        }
    }
    void StringArray(const json& obj, const char* key, std::vector<std::string>& out, bool& present) {
        const json* v = Find(obj, key);
        if (!v) return;
        if (!v->is_array()) return Fail(key, "an array");
        present = true;
        out.clear();
        for (const json& e : *v) {
            // A null entry reads as an empty name, as a missing row label would.
            if (e.is_null()) {
                out.emplace_back();
            } else if (e.is_string()) {
                out.push_back(e.get<std::string>());
            } else {
                return Fail(key, "an array of strings");
            }
        }
    }
    void Pos(const json& obj, const char* key, Level::GridPos& out) {
        const json* v = Find(obj, key);
        if (!v) return;
        if (!v->is_object()) return Fail(key, "an {x, y} object");
        Int(*v, "x", out.x);
        Int(*v, "y", out.y);
    }

private:
    // Reads a value of one JSON kind; true when the key held one.
    template <class T>
    bool Scalar(const json& obj, const char* key, T& out, bool (json::*isKind)() const noexcept, const char* kind) {
        const json* v = Find(obj, key);
        if (!v) return false;
        if (!(v->*isKind)()) {
            Fail(key, kind);
            return false;
        }
        out = v->get<T>();
        return true;
    }
    static const json* Find(const json& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return nullptr;
        return &*it;
    }
    void Fail(const char* key, const char* kind) {
        if (_error.empty()) _error = fmt::format("\"{}\" must be {}", key, kind);
    }
    std::string& _error;
};

bool ReadPerson(const json& obj, Level::PersonData& person, Reader& read, std::string& error) {
    if (!obj.is_object()) {
        error = "every entry of \"people\" must be an object";
        return false;
    }
    read.Pos(obj, "initialPos", person.initialPos);
    // "pos" is the passenger's position while a level is played; a level starts with it on initialPos.
    read.Pos(obj, "targetPos", person.targetPos);
    read.Int(obj, "moveLimit", person.moveLimit);
    read.Int(obj, "type", person.type);
    read.Bool(obj, "hideRow", person.hideRow);
    read.Bool(obj, "hideCol", person.hideCol);
    read.Float(obj, "timeLimit", person.timeLimit);
    person.pos = person.initialPos;
    return read.Ok();
}

}  // namespace

std::string Level::GridPos::ToString() const { return fmt::format("[{},{}]", x, y); }

std::string Level::GetLabelForPos(GridPos pos, bool hideRow, bool hideCol, bool letterFirst) const {
    const bool rowKnown = pos.x >= 0 && static_cast<size_t>(pos.x) < rowNames.size();
    const bool colKnown = pos.y >= 0 && static_cast<size_t>(pos.y) < colNames.size();
    const std::string row = (hideRow || !rowKnown) ? "?" : rowNames[static_cast<size_t>(pos.x)];
    const std::string col = (hideCol || !colKnown) ? "?" : colNames[static_cast<size_t>(pos.y)];
    return letterFirst ? col + row : row + col;
}

std::optional<Level> Level::Parse(std::string_view text, std::string& error) {
    error.clear();
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        ParseErrorCatcher catcher;
        json::sax_parse(text, &catcher);
        error = catcher.message.empty() ? std::string("the level text is not valid JSON") : catcher.message;
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = doc.is_null() ? "the level text is empty" : "the level text is not a JSON object";
        return std::nullopt;
    }

    Level level;
    Reader read(error);
    bool hasGrid = false, hasRows = false, hasCols = false, hasPeople = false;
    read.IntArray(doc, "grid", level.grid, hasGrid);
    read.Int(doc, "gridNumRows", level.gridNumRows);
    read.Int(doc, "gridNumColumns", level.gridNumColumns);
    read.Int(doc, "moveCount", level.moveCount);
    read.StringArray(doc, "rowNames", level.rowNames, hasRows);
    read.StringArray(doc, "colNames", level.colNames, hasCols);
    read.OptString(doc, "levelName", level.levelName);
    int levelType = static_cast<int>(LevelType::Normal);
    read.Int(doc, "levelType", levelType);
    read.Int(doc, "levelTime", level.levelTime);
    read.Int(doc, "skipDuration", level.skipDuration);
    read.Int(doc, "rewardCoins", level.rewardCoins);
    read.Int(doc, "skipAttemptCount", level.skipAttemptCount);
    read.Int(doc, "Move", level.Move);
    read.Int(doc, "Time", level.Time);
    if (!read.Ok()) return std::nullopt;

    if (levelType < static_cast<int>(LevelType::Normal) || levelType > static_cast<int>(LevelType::SurvivorMode)) {
        error = fmt::format("\"levelType\" {} is not a level type", levelType);
        return std::nullopt;
    }
    level.levelType = static_cast<LevelType>(levelType);

    if (auto it = doc.find("people"); it != doc.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "\"people\" must be an array";
            return std::nullopt;
        }
        hasPeople = true;
        for (const json& entry : *it) {
            PersonData person;
            if (!ReadPerson(entry, person, read, error)) return std::nullopt;
            level.people.push_back(person);
        }
    }

    if (!hasGrid || !hasRows || !hasCols || !hasPeople) {
        error = !hasGrid   ? "\"grid\" is missing"
                : !hasRows ? "\"rowNames\" is missing"
                : !hasCols ? "\"colNames\" is missing"
                           : "\"people\" is missing";
        return std::nullopt;
    }
    return level;
}

std::string Level::FindFault(int seatTemplateCount, int personTemplateCount) const {
    const int rows = gridNumRows;
    const int cols = gridNumColumns;
    if (rows < 1 || cols < 1)
        return fmt::format("the grid is {} x {}; it needs at least one row and one column", rows, cols);
    const int64_t cells = static_cast<int64_t>(rows) * cols;
    if (static_cast<int64_t>(grid.size()) < cells)
        return fmt::format("\"grid\" holds {} values for {} cells", grid.size(), cells);
    if (static_cast<int64_t>(rowNames.size()) < rows)
        return fmt::format("\"rowNames\" holds {} names for {} rows", rowNames.size(), rows);
    if (static_cast<int64_t>(colNames.size()) < cols)
        return fmt::format("\"colNames\" holds {} names for {} columns", colNames.size(), cols);
    for (int64_t i = 0; i < cells; ++i) {
        const int v = grid[static_cast<size_t>(i)];
        if (v < 0 || (seatTemplateCount >= 0 && v > seatTemplateCount))
            return fmt::format("cell [{},{}] names seat template {} of {}", i % rows, i / rows, v,
                               seatTemplateCount < 0 ? 0 : seatTemplateCount);
    }
    std::unordered_set<GridPos> starts;
    for (size_t i = 0; i < people.size(); ++i) {
        const PersonData& p = people[i];
        if (personTemplateCount >= 0 && p.TemplateIndex() >= personTemplateCount)
            return fmt::format("passenger {} names passenger template {} of {}", i, p.type, personTemplateCount);
        if (!Contains(p.initialPos))
            return fmt::format("passenger {} starts at {} outside the grid", i, p.initialPos.ToString());
        if (!starts.insert(p.initialPos).second)
            return fmt::format("passenger {} starts at {}, where another passenger stands", i, p.initialPos.ToString());
        if (!Contains(p.targetPos) || CellValue(p.targetPos) == 0)
            return fmt::format("passenger {} holds a ticket for {}, which is not a seat", i, p.targetPos.ToString());
    }
    return {};
}

std::optional<Level> Level::Load(std::string_view text, int seatTemplateCount, int personTemplateCount) {
    std::string error;
    std::optional<Level> level = Parse(text, error);
    if (level) error = level->FindFault(seatTemplateCount, personTemplateCount);
    if (error.empty()) return level;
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
