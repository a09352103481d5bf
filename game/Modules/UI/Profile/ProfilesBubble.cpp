/*
 * Shows participants gathering on two independent timelines: a tween that counts the text and
 * slider up to the total, and a sequence that switches the avatars on one after another.
 * Deserialize supplies the child paths, OnEnable then turns the list into showing order and hides
 * the avatars, and StartBubble relies on both having run. The caller's completion hangs on the
 * counter tween, not on the avatars.
 */
#include "game/Modules/UI/Profile/ProfilesBubble.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Slider.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/Profile/AvatarVisualUpdater.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "ProfilesBubble";
}

void ProfilesBubble::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    avatars.clear();
    if (const auto it = data.find("avatars"); it != data.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) avatars.emplace_back().SetPath(path.get<std::string>());
    counterText.SetPath(F::String(data, "counterText", "", kContext));
    slider.SetPath(F::String(data, "slider", "", kContext));
    appearIntervalMin = F::Float(data, "appearIntervalMin", appearIntervalMin, kContext);
    appearIntervalMax = F::Float(data, "appearIntervalMax", appearIntervalMax, kContext);
    fillAnimationDuration = F::Float(data, "fillAnimationDuration", fillAnimationDuration, kContext);
    if (const auto it = data.find("fillAnimationCurve"); it != data.end()) {
        // The raw JSON is kept beside the parsed curve so that Serialize can write back what was
        // read; while it is null, no curve is written.
        _curve = *it;
        fillAnimationCurve = engine::AnimationCurve::FromJson(*it);
    }
}

void ProfilesBubble::Serialize(nlohmann::json& out) const {
    out["avatars"] = nlohmann::json::array();
    for (const auto& a : avatars) out["avatars"].push_back(a.Path());
    out["counterText"] = counterText.Path();
    out["slider"] = slider.Path();
    out["appearIntervalMin"] = appearIntervalMin;
    out["appearIntervalMax"] = appearIntervalMax;
    out["fillAnimationDuration"] = fillAnimationDuration;
    if (!_curve.is_null()) out["fillAnimationCurve"] = _curve;
}

// A place outside the list gives null. Place 0 is the player only after OnEnable: with the paths
// A, B, C it is A before the reversal and C after it.
AvatarVisualUpdater* ProfilesBubble::Slot(int i) const {
    return i >= 0 && i < GetBubblesCount() ? avatars[static_cast<size_t>(i)].Get(*this) : nullptr;
}

// The slots are laid out last-joined first; they appear in the reverse
// order. Reversed once: reversing at every showing would flip them back.
void ProfilesBubble::OnEnable() {
    if (!_reversed) {
        std::reverse(avatars.begin(), avatars.end());
        _reversed = true;
    }
    for (const auto& slot : avatars)
        if (AvatarVisualUpdater* a = slot.Get(*this)) a->GetGameObject()->SetActive(false);
}

void ProfilesBubble::StartBubble(const std::vector<int>& iconIds, const std::vector<int>& FrameIds, int particantCount,
                                 std::function<void()> onComplete) {
    const int total = std::max(particantCount, 0);
    // Rounds to whole participants so that text and slider step together: 3.6 of 5 gives "4/5" and
    // 0.8. With no participants the slider is set full, which avoids dividing by zero.
    auto showCount = [this, total](float v) {
        const int count = static_cast<int>(std::lround(v));
        if (engine::Text* text = counterText.Get(*this))
            text->SetText(std::to_string(count) + "/" + std::to_string(total));
        if (engine::Slider* s = slider.Get(*this)) s->SetValue(total > 0 ? static_cast<float>(count) / total : 1.0f);
    };
    engine::Tweens::Virtual(0, static_cast<float>(total), fillAnimationDuration, showCount)
        .SetEase(fillAnimationCurve)
        .SetTarget(this)
        .OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });

    engine::Sequence sequence = engine::Tweens::NewSequence();
    for (int i = 0; i < GetBubblesCount(); ++i) {
        // The lists are captured by value because the callbacks can run after the caller's vectors
        // are gone.
        sequence.AppendCallback(engine::WeakCall(this, [i, iconIds, FrameIds](ProfilesBubble& self) {
            AvatarVisualUpdater* a = self.Slot(i);
            if (!a) return;
            a->GetGameObject()->SetActive(true);
            // The bot lists are indexed by place: place 1 reads element 1, and element 0 is
            // skipped because the player fills place 0.
            if (i == 0) {
                a->SetUserVisuals();
            } else if (static_cast<size_t>(i) < iconIds.size() && static_cast<size_t>(i) < FrameIds.size()) {
                a->SetBotVisuals(iconIds[static_cast<size_t>(i)], FrameIds[static_cast<size_t>(i)]);
            } else {
                engine::Log::Error("ProfilesBubble: no bot avatar for slot " + std::to_string(i));
                a->SetBotVisuals(0, 0);
            }
            AudioManager::PlayAudio(AudioType::WinStreakEventOtherPlayerJoin);
            if (auto* animator = a->GetComponent<engine::Animator>()) animator->Play("AvatarAppear");
        }));
        // The pause follows the avatar, so the first one comes without a wait. With the default
        // fields the tenth appears after 0.9 to 1.8 seconds, possibly later than the end of the
        // one-second counter.
        sequence.AppendInterval(engine::Random::Range(appearIntervalMin, appearIntervalMax));
    }
    sequence.SetTarget(this);
}

}  // namespace quorlin
