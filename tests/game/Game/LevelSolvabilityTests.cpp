#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/Game/BoardRules.h"
#include "game/Game/BoardState.h"
#include "game/Game/Level.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelsInfoData.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ShippedContent.h"

// Every shipped level must be winnable within its move limit by the game's
// own rules: a best-first search over board states that walks only as
// BoardRules allows and wins only when BoardRules says every passenger sits on
// its ticket's seat.
namespace quorlin {
namespace {

// What a player needs per move (two taps and a short walk); a countdown or a
// level time must leave at least this for every move made before it matters.
constexpr double kSecondsPerMove = 3.0;

struct Solution {
    int fewest = -1;
    std::vector<BoardRules::Walk> walks;
    size_t expanded = 0;
};

// Passengers sitting on each other's tickets in a ring: one of them has to
// step aside before any of the ring can sit, so each ring costs one move more.
int Rings(const BoardState& board) {
    const int n = static_cast<int>(board.people.size());
    std::vector<int> next(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const auto& p = board.people[static_cast<size_t>(i)];
        if (p.pos == p.target) continue;
        for (int j = 0; j < n; ++j) {
            const auto& q = board.people[static_cast<size_t>(j)];
            if (j != i && q.target == p.pos && q.pos != q.target) next[static_cast<size_t>(i)] = j;
        }
    }
    std::vector<int> mark(static_cast<size_t>(n), 0);  // 0 unseen, 1 on the current chain, 2 done
    int rings = 0;
    for (int start = 0; start < n; ++start) {
        int cur = start;
        while (cur != -1 && mark[static_cast<size_t>(cur)] == 0) {
            mark[static_cast<size_t>(cur)] = 1;
            cur = next[static_cast<size_t>(cur)];
        }
        if (cur != -1 && mark[static_cast<size_t>(cur)] == 1) ++rings;
        for (cur = start; cur != -1 && mark[static_cast<size_t>(cur)] == 1; cur = next[static_cast<size_t>(cur)])
            mark[static_cast<size_t>(cur)] = 2;
    }
    return rings;
}

// A lower bound of the moves left: every passenger off its seat walks at least once.
int Estimate(const BoardState& board) {
    int off = 0;
    for (const auto& p : board.people) off += p.pos == p.target ? 0 : 1;
    return off + Rings(board);
}

// The fewest walks that win: a best-first search over board states. A win is
// decided as the game decides it, at the seat check after a walk, so a level
// that starts solved still needs walks.
std::optional<Solution> Solve(const Level& level, size_t maxExpanded) {
    struct Node {
        BoardState board;
        uint32_t timersStopped;  // bit i: passenger i has started its walk home
        int moves;
        int parent;
        BoardRules::Walk walk;
    };
    const size_t n = level.people.size();
    // A deque: nodes stay where they are while children are added, so a node
    // is read in place instead of copied for every step of the search.
    std::deque<Node> nodes;
    std::unordered_map<std::string, int> best;
    // The board before any walk is a state of its own: the same places after
    // walks may be a win, before them they are not.
    auto key = [](const BoardState& b, uint32_t stopped, bool walked = true) {
        std::string k;
        k.reserve(b.people.size() * 3 + sizeof(stopped) + 1);
        k.push_back(walked ? 'w' : 's');
        for (const auto& p : b.people) {
            k.push_back(static_cast<char>(p.pos.x));
            k.push_back(static_cast<char>(p.pos.y));
            k.push_back(static_cast<char>(p.movesLeft));
        }
        k.append(reinterpret_cast<const char*>(&stopped), sizeof(stopped));
        return k;
    };
    using Entry = std::tuple<int, int, int>;  // estimate of the total, -moves, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    nodes.push_back({BoardState::FromLevel(level), 0u, 0, -1, {}});
    best[key(nodes[0].board, 0, false)] = 0;
    // No walk yet: at least one, whatever the estimate says.
    open.push({std::max(1, Estimate(nodes[0].board)), 0, 0});
    Solution solution;
    while (!open.empty()) {
        const auto [f, negMoves, id] = open.top();
        open.pop();
        const Node& node = nodes[static_cast<size_t>(id)];
        if (best[key(node.board, node.timersStopped, node.moves > 0)] < node.moves) continue;
        if (node.moves > 0 && BoardRules::IsSolved(node.board)) {
            solution.fewest = node.moves;
            for (int at = id; nodes[static_cast<size_t>(at)].parent >= 0; at = nodes[static_cast<size_t>(at)].parent)
                solution.walks.push_back(nodes[static_cast<size_t>(at)].walk);
            std::reverse(solution.walks.begin(), solution.walks.end());
            return solution;
        }
        if (++solution.expanded > maxExpanded) return std::nullopt;
        const int move = node.moves + 1;
        const uint32_t nodeStopped = node.timersStopped;
        for (const BoardRules::Walk& walk : BoardRules::LegalWalks(node.board)) {
            BoardState next = BoardRules::ApplyWalk(node.board, walk);
            uint32_t stopped = nodeStopped;
            const auto& walker = level.people[static_cast<size_t>(walk.person)];
            if (walker.timeLimit > 0 && walk.to == walker.targetPos) stopped |= 1u << walk.person;
            bool lost = false;
            for (size_t i = 0; i < n && !lost; ++i) {
                const auto& p = next.people[i];
                // A passenger out of its own walks off its seat loses the level.
                if (p.movesLeft == 0 && BoardRules::CheckSeat(next, static_cast<int>(i)) != SeatState::CorrectSeat)
                    lost = true;
                // Countdowns run from the end of the first walk; a passenger
                // must have started home before its time is up.
                const float limit = level.people[i].timeLimit;
                if (limit > 0 && !(stopped & (1u << i)) && move > 1 && (move - 1) * kSecondsPerMove >= limit)
                    lost = true;
            }
            if (lost) continue;
            std::string k = key(next, stopped);
            auto [it, added] = best.try_emplace(std::move(k), move);
            if (!added) {
                if (it->second <= move) continue;
                it->second = move;
            }
            const int estimate = move + Estimate(next);
            nodes.push_back({std::move(next), stopped, move, id, walk});
            open.push({estimate, -move, static_cast<int>(nodes.size() - 1)});
        }
    }
    return std::nullopt;
}

// The seat checks of a walk as the game plays it: the walker stands on the
// target at once, then spends a walk and has its seat checked.
bool WonByTheGamesWalks(const Level& level, const std::vector<BoardRules::Walk>& walks) {
    BoardState board = BoardState::FromLevel(level);
    bool won = false;
    for (const auto& walk : walks) {
        if (won || !BoardRules::FindPath(board, walk.person, walk.to).found) return false;
        BoardRules::BeginWalk(board, walk.person, walk.to);
        BoardRules::EndWalk(board, walk.person);
        won = BoardRules::IsSolved(board);
    }
    return won;
}

class LevelSolvability : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The shipped content road: no newer version, so the shipped bundle answers.
        ASSERT_TRUE(test::StartShippedContent([this] { TickFrames(1); }));
    }

    std::string Load(const std::string& key) {
        std::optional<std::string> text;
        bool done = false;
        LevelAddressableHelper::LoadAddressable(key, [&](std::optional<std::string> t) {
            text = std::move(t);
            done = true;
        });
        for (int i = 0; i < 10 && !done; ++i) TickFrames(1);
        EXPECT_TRUE(text.has_value()) << key;
        return text.value_or("");
    }
};

TEST_F(LevelSolvability, EveryShippedLevelIsWinnableWithinItsLimits) {
    std::string error;
    const auto index = LevelsInfoData::Parse(Load("MainLevels1/LevelsInfo.json"), error);
    ASSERT_TRUE(index.has_value()) << error;
    ASSERT_GE(index->LevelCount, 40);

    int bigBoards = 0;
    std::map<LevelType, int> types;
    bool ownLimits = false, countdowns = false, hiddenLabels = false, timed = false;
    std::printf("level  rows x cols  passengers  fewest moves  move limit\n");
    for (int file = 1; file <= index->LevelCount; ++file) {
        SCOPED_TRACE("level " + std::to_string(file));
        const std::string text = Load("MainLevels1/level" + std::to_string(file) + ".txt");
        std::string parseError;
        const auto level = Level::Parse(text, parseError);
        ASSERT_TRUE(level.has_value()) << parseError;
        ASSERT_EQ(level->FindFault(1, 1), "");
        const LevelInfo& row = index->LevelsInfo[static_cast<size_t>(file - 1)];
        EXPECT_EQ(row.level_index, file);
        EXPECT_EQ(row.level_type, level->levelType);
        ASSERT_FALSE(row.reward_data.empty());
        EXPECT_EQ(row.reward_data.front().Type, InventoryItemType::Currency1);
        EXPECT_EQ(row.reward_data.front().Amount, level->rewardCoins);
        ASSERT_GT(level->moveCount, 0);

        const auto solution = Solve(*level, 200000);
        ASSERT_TRUE(solution.has_value()) << "no win within the search bound";
        std::printf("%5d  %4d x %-4d  %10zu  %12d  %10d\n", file, level->gridNumRows, level->gridNumColumns,
                    level->people.size(), solution->fewest, level->moveCount);
        EXPECT_LT(solution->fewest, level->moveCount) << "the move limit leaves no margin";
        if (level->levelTime > 0) {
            EXPECT_GE(level->levelTime, solution->fewest * kSecondsPerMove);
        }

        // The winning walks, replayed through the walk's own path search and
        // seat checks, win at the last of them.
        EXPECT_TRUE(WonByTheGamesWalks(*level, solution->walks));

        if (file == 1) {
            EXPECT_LE(solution->fewest, 3) << "the first level is won in two or three moves";
        }
        bigBoards += level->gridNumRows > 8 ? 1 : 0;
        ++types[level->levelType];
        for (const auto& p : level->people) {
            ownLimits |= p.moveLimit > 0;
            countdowns |= p.timeLimit > 0;
            hiddenLabels |= p.hideRow || p.hideCol;
        }
        timed |= level->levelTime > 0;
    }
    EXPECT_GE(bigBoards, 2);
    for (LevelType t : {LevelType::Normal, LevelType::Medium, LevelType::Hard, LevelType::SuperHard})
        EXPECT_GT(types[t], 0) << static_cast<int>(t);
    EXPECT_TRUE(ownLimits && countdowns && hiddenLabels && timed);
}

// The two challenge lines: 75 files each, made from the main line with
// tighter move limits, each still winnable with a move to spare at most.
TEST_F(LevelSolvability, EveryChallengeLevelIsWinnableWithinItsTighterLimits) {
    for (const int offset : {1000000, 2000000}) {
        int tighter = 0;
        for (int k = 1; k <= 75; ++k) {
            const int file = offset + k;
            SCOPED_TRACE("level " + std::to_string(file));
            std::string parseError;
            const auto level = Level::Parse(Load("MainLevels1/level" + std::to_string(file) + ".txt"), parseError);
            ASSERT_TRUE(level.has_value()) << parseError;
            ASSERT_EQ(level->FindFault(1, 1), "");
            const auto main =
                Level::Parse(Load("MainLevels1/level" + std::to_string((k - 1) % 45 + 1) + ".txt"), parseError);
            ASSERT_TRUE(main.has_value());
            EXPECT_LE(level->moveCount, main->moveCount);
            tighter += level->moveCount < main->moveCount ? 1 : 0;
            const auto solution = Solve(*level, 200000);
            ASSERT_TRUE(solution.has_value()) << "no win within the search bound";
            EXPECT_LT(solution->fewest, level->moveCount);
            if (offset == 2000000) {
                EXPECT_EQ(level->moveCount, solution->fewest + 1);
            }
            EXPECT_TRUE(WonByTheGamesWalks(*level, solution->walks));
        }
        EXPECT_GT(tighter, 60) << offset;
    }
}

// A level whose passengers all start on their seats is not won before a walk
// ends: one has to step off its seat and back (the side cell of a seat in
// the front row), two walks.
TEST_F(LevelSolvability, ALevelThatStartsSolvedIsWonOnlyAtTheSeatCheckAfterAWalk) {
    Level level;
    level.gridNumRows = 1;
    level.gridNumColumns = 3;
    level.grid = {1, 0, 0};
    level.moveCount = 5;
    Level::PersonData person;
    person.initialPos = person.pos = person.targetPos = {0, 0};
    level.people.push_back(person);
    ASSERT_TRUE(BoardRules::IsSolved(BoardState::FromLevel(level)));

    const auto solution = Solve(level, 1000);
    ASSERT_TRUE(solution.has_value());
    EXPECT_EQ(solution->fewest, 2);
    ASSERT_EQ(solution->walks.size(), 2u);
    EXPECT_EQ(solution->walks.back().to, (Level::GridPos{0, 0}));
    EXPECT_TRUE(WonByTheGamesWalks(level, solution->walks));
}

}  // namespace
}  // namespace quorlin
