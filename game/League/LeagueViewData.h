#pragma once
#include <string>

namespace quorlin {

// One row of a sorted leaderboard.
struct LeagueViewData {
    int Id = 0;  // the bot's id from the data file, -1 for the player
    std::string Name;
    int Icon = 0;
    int Frame = 0;
    int Progress = 0;  // trophies
    bool IsUser = false;
};

}  // namespace quorlin
