/*
 * Builds the parameter dictionaries and the key lists of a level's start and end events from one
 * snapshot of facts. Start and End set the puzzle's own entries, with LevelEventTexts forming the
 * compact texts, and copy in the entries the caller supplies; StartKeys and EndKeys append key
 * names to the caller's list. Dictionary and list are written out separately, so a new entry that
 * should also be listed needs a change in both.
 */
#include "game/Game/LevelEventParameters.h"

#include "game/Game/GameParameters.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {

// Moves and level time are arguments because the two events differ: Start passes the moves left
// now, End the move limit from the level file. The rest is the same for both.
LevelEventTexts::ExtraMetrics Extra(const LevelEventParameters::Facts& f, int moves, int levelTime) {
    return {moves, levelTime, f.counts, f.multiplierAmount, f.x2Active};
}

}  // namespace

ParameterDictionary LevelEventParameters::Start(const Facts& facts, const ParameterDictionary& defaults) {
    ParameterDictionary p;
    p.Set(GameParameters::TotalNumberOfSeatsInLevel, facts.seatCount);
    p.Set(GameParameters::ExtraMetrics,
          LevelEventTexts::ExtraMetricsText(Extra(facts, facts.moveCount, facts.fileLevelTime)));
    p.Set(GameParameters::UserSegment, facts.userSegment);
    p.Set(GameParameters::AppsFlyerID, sdk::AttributionSdk::GetAppsFlyerId());
    // The defaults are set after the puzzle's entries, so for a key found in both, the caller's
    // value is the last one set.
    for (const auto& [key, value] : defaults) p.Set(key, value);
    return p;
}

std::vector<std::string> LevelEventParameters::StartKeys(std::vector<std::string> defaultKeys) {
    defaultKeys.insert(defaultKeys.end(), {GameParameters::TotalNumberOfSeatsInLevel, GameParameters::UserSegment,
                                           GameParameters::ExtraMetrics, GameParameters::AppsFlyerID});
    return defaultKeys;
}

ParameterDictionary LevelEventParameters::End(const Facts& facts, const std::string& endType,
                                              const ParameterDictionary& baseEnd) {
    ParameterDictionary p;
    p.Set(GameParameters::TotalNumberOfSeatsInLevel, facts.seatCount);
    p.Set(GameParameters::EgoStage, LevelEventTexts::EgoStageText(facts.failStageEgoAccepted));
    p.Set(GameParameters::UserSegment, facts.userSegment);
    const char* sequenceKeys[] = {GameParameters::Move1To10Sequence, GameParameters::Move11To20Sequence,
                                  GameParameters::Move21To30Sequence, GameParameters::Move31To40Sequence,
                                  GameParameters::Move41To50Sequence};
    // Five windows of ten moves: i = 0 covers moves 1 to 10, i = 4 covers 41 to 50. Moves after
    // the 50th appear in no sequence, though the counts further down still include them. A window
    // beyond the last move is still set, with the encoding of an empty text.
    for (int i = 0; i < 5; ++i)
        p.Set(sequenceKeys[i], LevelEventTexts::MoveSequenceBase64(facts.moveSequence, i * 10 + 1, i * 10 + 10));
    p.Set(GameParameters::FailType, endType);
    // EndKeys does not append this key, so it is listed only if defaultKeys already names it.
    p.Set("multiplier_amount", facts.multiplierAmount);
    // Set after the fail type and the other entries above, but before the two metric texts below,
    // which are therefore the last values set for their keys.
    for (const auto& [key, value] : baseEnd) p.Set(key, value);

    const std::vector<MoveEntry>& moves = facts.moveSequence;
    LevelEventTexts::EndMetrics end;
    end.movesUsed = facts.movesUsed;
    end.correctSeatCount = facts.correctSeatCount;
    // The four counts run over the whole recorded sequence, not over the windows above.
    end.correctSeatMoves = LevelEventTexts::CountOf(moves, MoveType::Correct_Seat);
    end.wrongSeatMoves = LevelEventTexts::CountOf(moves, MoveType::Wrong_Seat);
    end.emptyMoves = LevelEventTexts::CountOf(moves, MoveType::Empty_Move);
    end.infeasibleMoves = LevelEventTexts::CountOf(moves, MoveType::Infeasible_Move);
    end.moveCount = facts.moveCount;
    end.levelRemainingTime = facts.levelRemainingTime;
    p.Set(GameParameters::MetricsAtLevelEnd, LevelEventTexts::EndMetricsText(end));
    // The first value here is the file's move limit; the moves left now are already in the end
    // metrics.
    p.Set(GameParameters::ExtraMetrics,
          LevelEventTexts::ExtraMetricsText(Extra(facts, facts.fileMoveCount, facts.fileLevelTime)));
    return p;
}

std::vector<std::string> LevelEventParameters::EndKeys(bool isSuccess, std::vector<std::string> defaultKeys) {
    std::vector<std::string> keys = std::move(defaultKeys);
    keys.emplace_back(GameParameters::TotalNumberOfSeatsInLevel);
    // End sets no entry of this name itself; a value can only come from baseEnd.
    if (isSuccess) keys.emplace_back(GameParameters::SuccessType);
    keys.insert(keys.end(),
                {GameParameters::FailType, GameParameters::EgoStage, GameParameters::UserSegment,
                 GameParameters::Move1To10Sequence, GameParameters::Move11To20Sequence,
                 GameParameters::Move21To30Sequence, GameParameters::Move31To40Sequence,
                 GameParameters::Move41To50Sequence, GameParameters::ExtraMetrics, GameParameters::MetricsAtLevelEnd});
    return keys;
}

}  // namespace quorlin
