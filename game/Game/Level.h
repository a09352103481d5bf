#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game/LevelType.h"

namespace quorlin {

// One level file: the carriage's grid of cells and seats, the passengers and
// the level's limits. Every absent key keeps the default below.
struct Level {
    // A board cell: x is the row (row 0 is the front of the carriage), y the column.
    struct GridPos {
        int x = 0;
        int y = 0;

        bool operator==(const GridPos&) const = default;
        // "[x,y]"
        std::string ToString() const;
        int GetIndex() const { return x * 100 + y; }
    };

    // One passenger of the file.
    struct PersonData {
        GridPos initialPos;
        // The current cell; always starts as initialPos, whatever the file says.
        GridPos pos;
        // The cell of the seat on the passenger's ticket.
        GridPos targetPos;
        // > 0: at most this many walks; otherwise no own limit.
        int moveLimit = 0;
        // 1-based passenger template; 0 or less means the first.
        int type = 0;
        bool hideRow = false;
        bool hideCol = false;
        // > 0: the passenger's own countdown in seconds.
        float timeLimit = 0.0f;

        // Index into the list of passenger templates.
        int TemplateIndex() const { return type >= 1 ? type - 1 : 0; }
    };

    // One value per cell, column by column: row r, column c is grid[r + c * gridNumRows].
    // 0 is a plain cell, k >= 1 a seat built from seat template k.
    std::vector<int> grid;
    int gridNumRows = 0;
    int gridNumColumns = 0;
    int moveCount = 0;
    std::vector<std::string> rowNames;
    std::vector<std::string> colNames;
    std::vector<PersonData> people;
    std::optional<std::string> levelName;
    LevelType levelType = LevelType::Normal;
    int levelTime = 0;
    int skipDuration = -1;
    int rewardCoins = 0;
    int skipAttemptCount = 0;
    // Fields of the framework's level-properties record; this game does not use them.
    int Move = 0;
    int Time = 0;

    // The grid value of a cell (0 plain, k seat template k). The cell must lie inside the grid.
    int CellValue(GridPos pos) const { return grid[static_cast<size_t>(pos.x + pos.y * gridNumRows)]; }
    bool Contains(GridPos pos) const {
        return pos.x >= 0 && pos.x < gridNumRows && pos.y >= 0 && pos.y < gridNumColumns;
    }

    // The ticket label of a cell: the column name then the row name when
    // letterFirst, else the other way round, with no separator ("A3"); a
    // hidden part, or one the file has no name for, reads "?".
    std::string GetLabelForPos(GridPos pos, bool hideRow, bool hideCol, bool letterFirst) const;

    // Reads a level text. Returns nothing and sets `error` when the text is not
    // JSON or a key holds a value of the wrong kind. Checks no invariant.
    static std::optional<Level> Parse(std::string_view text, std::string& error);

    // The first broken invariant of a parsed level, or an empty text when the
    // board can be built from it with the given numbers of seat and passenger
    // templates. A negative count skips that check (tools that build no objects).
    std::string FindFault(int seatTemplateCount, int personTemplateCount) const;

    // Parse and FindFault together, as the level build does. A text that is not
    // JSON logs the parser's message; one that does not give a whole,
    // consistent level logs its reason and "Level could not be loaded!".
    // Either way nothing is returned.
    static std::optional<Level> Load(std::string_view text, int seatTemplateCount, int personTemplateCount);
};

}  // namespace quorlin

template <>
struct std::hash<quorlin::Level::GridPos> {
    size_t operator()(const quorlin::Level::GridPos& p) const noexcept {
        return std::hash<int>()(p.x) * 31u + std::hash<int>()(p.y);
    }
};
