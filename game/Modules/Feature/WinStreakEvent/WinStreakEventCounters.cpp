/*
 * Rolls numbers by stacking labels in a column and moving the column behind a window. SetLabels
 * lays out the texts, SetColumnPosition turns a 0 to 1 position into an offset, and RollColumn
 * tweens that position. The two counters build their texts from the persisted run and the last
 * dropped bots. For both, Prepare sets the resting picture and PlayAnimation starts from it, so
 * they are called in that order.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCounters.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

// The extra one is the player, who is not in ParticipantBots.
int Remaining() { return static_cast<int>(WinStreakEventHelper::GetPersistedData().ParticipantBots.size()) + 1; }
// Comes from session state rather than the saved record, so it is 0 until a drop has happened in
// this session.
int Dropped() { return static_cast<int>(WinStreakEventHelper::LastDroppedBots().size()); }

engine::AnimationCurve ReadCurve(const nlohmann::json& data, const engine::AnimationCurve& fallback) {
    const auto it = data.find("animationCurve");
    return it == data.end() ? fallback : engine::AnimationCurve::FromJson(*it);
}

// The labels of the column in order, the hidden spares after them.
std::vector<engine::Transform*> Labels(const engine::Transform& column) {
    std::vector<engine::Transform*> labels;
    for (size_t i = 0; i < column.ChildCount(); ++i) labels.push_back(column.GetChild(i));
    return labels;
}
}  // namespace

// Does nothing when the window, the column, its first label or the texts are missing; the previous
// layout then stays.
void WinStreakEventRollingNumber::SetLabels(const std::vector<std::string>& texts) {
    engine::Transform* column = GetTransform()->Find("Number/Column");
    auto* window = Find<engine::RectTransform>(*this, "Number");
    if (!column || !window || texts.empty() || column->ChildCount() == 0) return;
    const float height = window->GetRect().height;
    // More labels than the template has: copies of the top one.
    while (column->ChildCount() < texts.size())
        engine::Templates::Clone(*column->GetChild(0)->GetGameObject(), column)
            ->SetName("Label" + std::to_string(column->ChildCount() - 1));
    const auto labels = Labels(*column);
    for (size_t i = 0; i < labels.size(); ++i) {
        engine::GameObject* label = labels[i]->GetGameObject();
        // Labels left over from a longer roll are hidden, not destroyed, and serve again when a
        // later call needs them.
        label->SetActive(i < texts.size());
        if (i >= texts.size()) continue;
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(texts[i]);
        // Labels stack downwards by whole window heights: with a height of 40, three labels sit at
        // 0, -40 and -80.
        if (auto* rect = label->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, -height * static_cast<float>(i)});
    }
    // Must be set before SetColumnPosition below, which takes its scroll range from this count.
    _labels = static_cast<int>(texts.size());
    if (auto* rect = column->GetGameObject()->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({0, height * static_cast<float>(_labels)});
    // The same position means another offset once the count changes. Position 0 set with one label
    // gives offset 0, but with two labels it must move the column by one full height.
    SetColumnPosition(_position);
}

// Position 1 leaves the column at offset 0, and 0 moves it up by all labels but one. With three
// labels of height 40 the range is 80, so 0.5 gives 40 and shows the middle label.
void WinStreakEventRollingNumber::SetColumnPosition(float position) {
    // A curve that overshoots is cut off here, so the window never scrolls past the first or last
    // label.
    _position = std::clamp(position, 0.0f, 1.0f);
    auto* column = Find<engine::RectTransform>(*this, "Number/Column");
    auto* window = Find<engine::RectTransform>(*this, "Number");
    if (!column || !window) return;
    const float range = window->GetRect().height * static_cast<float>(_labels - 1);
    column->SetAnchoredPosition({0, (1 - _position) * range});
}

void WinStreakEventRollingNumber::RollColumn(float from, float to, float delay, float duration,
                                             const engine::AnimationCurve& curve) {
    // An older roll would keep writing the position, so it is stopped first. The start position is
    // then applied at once, because the tween itself waits for the delay.
    engine::Tweens::Kill(this);
    SetColumnPosition(from);
    engine::Tweens::Virtual(
        from, to, duration,
        engine::WeakCall(this, [](WinStreakEventRollingNumber& n, float v) { n.SetColumnPosition(v); }))
        .SetDelay(delay)
        .SetEase(curve)
        .SetTarget(this);
}

std::string WinStreakEventRollingNumber::ShownNumber() const {
    engine::Transform* column = GetTransform()->Find("Number/Column");
    if (!column || _labels <= 0) return "";
    // Inverts the scroll formula and rounds to the nearest label. With five labels and position
    // 0.6, 0.4 * 4 = 1.6 gives index 2.
    const auto index = static_cast<size_t>(std::lround((1 - _position) * static_cast<float>(_labels - 1)));
    if (index >= column->ChildCount()) return "";
    auto* text = column->GetChild(index)->GetGameObject()->GetComponent<engine::Text>();
    return text ? text->GetText() : "";
}

void WinStreakEventParticipantCount::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    participantAnimationDelay =
        F::Float(data, "animationDelay", participantAnimationDelay, "WinStreakEventParticipantCount");
    participantAnimationDuration =
        F::Float(data, "animationDuration", participantAnimationDuration, "WinStreakEventParticipantCount");
    participantAnimationDurationMax =
        F::Float(data, "animationDurationMax", participantAnimationDurationMax, "WinStreakEventParticipantCount");
    participantAnimationCurve = ReadCurve(data, participantAnimationCurve);
}

// For an animation the dropped bots are added back, so the window opens on the old count: with 80
// bots left and 19 just dropped it shows 100 instead of 81.
void WinStreakEventParticipantCount::Prepare(bool forAnim) {
    engine::Tweens::Kill(this);
    SetColumnPosition(1);
    SetLabels({std::to_string(Remaining() + (forAnim ? Dropped() : 0))});
    // Without event data the total reads "/0".
    const auto* data = WinStreakEventHelper::GetEventData();
    SetLabel(*this, "Total", "/" + std::to_string(data ? data->ParticipantCount : 0));
}

void WinStreakEventParticipantCount::PlayAnimation() {
    const int k = Dropped();
    // With nobody dropped the number set by Prepare simply stays.
    if (k <= 0) return;
    // Below the count before the drop, one label per dropped bot down to the
    // count now.
    std::vector<std::string> texts{std::to_string(Remaining() + k)};
    // With 7 remaining and 3 dropped the column reads 10, 9, 8, 7. The top label equals the one
    // Prepare(true) showed, so the swap is not visible.
    for (int i = k - 1; i >= 0; --i) texts.push_back(std::to_string(Remaining() + i));
    SetColumnPosition(1);
    SetLabels(texts);
    // Time grows with each dropped bot up to a limit: by default 3 bots take 0.3 s, while 20 would
    // take 2 s and are held to 1.5 s.
    RollColumn(1, 0, participantAnimationDelay,
               std::min(participantAnimationDuration * static_cast<float>(k), participantAnimationDurationMax),
               participantAnimationCurve);
}

void WinStreakEventStageCount::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    animationDelay = F::Float(data, "animationDelay", animationDelay, "WinStreakEventStageCount");
    animationDuration = F::Float(data, "animationDuration", animationDuration, "WinStreakEventStageCount");
    animationCurve = ReadCurve(data, animationCurve);
}

// WinCount must already include the win. At 3 wins, Prepare(true, false) puts 2 in the lower label
// and shows it; PlayAnimation(true) later writes 3 on top.
void WinStreakEventStageCount::Prepare(bool isWin, bool isLose) {
    engine::Tweens::Kill(this);
    const int wins = WinStreakEventHelper::GetPersistedData().WinCount;
    // A win or a loss starts on the lower label ("New"), the rest on the stage itself.
    SetColumnPosition(isWin || isLose ? 0 : 1);
    // Before a roll the top label keeps its old text, because it is out of view and PlayAnimation
    // overwrites it.
    auto* shown = Find<engine::Text>(*this, "Number/Column/Main");
    std::string main = shown ? shown->GetText() : "";
    if (!isWin && !isLose) main = std::to_string(wins);
    SetLabels({main, std::to_string(wins - (isWin ? 1 : 0))});
    const auto* data = WinStreakEventHelper::GetEventData();
    SetLabel(*this, "Total", "/" + std::to_string(data ? data->StepCount : 0));
}

// Expects Prepare to have left the column at its lower label. A win rolls to the current stage;
// without a win the top label gets the stage after it, so at 3 wins the roll goes from 3 to 4.
void WinStreakEventStageCount::PlayAnimation(bool isWin) {
    const int wins = WinStreakEventHelper::GetPersistedData().WinCount;
    SetLabel(*this, "Number/Column/Main", std::to_string(wins + (isWin ? 0 : 1)));
    RollColumn(0, 1, animationDelay, animationDuration, animationCurve);
}

}  // namespace quorlin
