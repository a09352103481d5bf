/*
 * Draws one stage of the track for a given streak and animates the rise to it after a win. Prepare
 * sets the resting state, leaving a just-won stage with an empty rope and the previous number on
 * its badge. PlayRiseAnimation relies on that call having come first: it fills the rope and then
 * writes the number Prepare kept in _index.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventScreenItem.h"

#include "engine/Slider.h"
#include "engine/Tween.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
}

void WinStreakEventScreenItem::Prepare(int index, int current, bool isWin, bool isLose) {
    _index = index;
    const auto [isLastReward, reward] = WinStreakEventHelper::GetStepRewardData(index);
    const bool hasReward = reward.has_value();
    // After a loss the badge waits at the next stage, whose rope is still empty: with current 3 it
    // shows on item 4.
    const bool badgeHere = isLose ? index == current + 1 : index == current;
    Show(*this, "Slider/Badge", badgeHere && index != 0);
    // The badge reads one less than its item in both cases: a win with current 3 puts "2" on item
    // 3 until the rise ends, a loss puts "3" on item 4.
    const int badgeNumber = index - (((isLose && index == current + 1) || (isWin && index == current)) ? 1 : 0);
    SetLabel(*this, "Slider/Badge/Text", index == 0 ? "0" : std::to_string(badgeNumber));
    if (auto* slider = Find<engine::Slider>(*this, "Slider"))
        slider->SetValue((index == current && !isWin) || index < current ? 1.0f : 0.0f);
    Show(*this, "Slider", index != 0);
    Show(*this, "ActiveBadge", index == 0);
    Show(*this, "DottedLine", index == 0 && index == current);
    Show(*this, "Reward", false);
    Show(*this, "LastReward", false);
    Show(*this, "NumberBadge", (index >= current && hasReward) || index == 0);
    SetLabel(*this, "NumberBadge/Text", hasReward ? std::to_string(index) : "0");
    // A win keeps the prize of the current stage visible; otherwise only stages ahead show theirs.
    if (hasReward && (current < index || (isWin && current == index)))
        Show(*this, isLastReward ? "LastReward" : "Reward", true);
}

void WinStreakEventScreenItem::PlayRiseAnimation() {
    auto* slider = Find<engine::Slider>(*this, "Slider");
    if (!slider) return;
    slider->SetValue(0);
    // Uses the same delay as the tween below, so the sound starts with the movement.
    engine::Tweens::DelayedCall(winAnimationDelay, [] {
        AudioManager::PlayAudio(AudioType::WinStreakEventStageRise);
    }).SetTarget(this);
    engine::Tweens::Virtual(0, 1, winAnimationDuration,
                            engine::WeakCall(this,
                                             [](WinStreakEventScreenItem& item, float v) {
                                                 if (auto* s = Find<engine::Slider>(item, "Slider")) s->SetValue(v);
                                             }))
        .SetDelay(winAnimationDelay)
        .OnComplete(engine::WeakCall(this,
                                     [](WinStreakEventScreenItem& item) {
                                         SetLabel(item, "Slider/Badge/Text", std::to_string(item._index));
                                         AudioManager::PlayAudio(AudioType::WinStreakEventStageRiseFinish);
                                     }))
        .SetTarget(this);
}

}  // namespace quorlin
