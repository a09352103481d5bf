/*
 * Draws the row of hearts from the current life count, in full each time the bar is enabled and
 * again on each life gain event while it is active. The subscription lasts only from enable to
 * disable, and the next enable redraws whatever changed in between.
 */
#include "game/Modules/Monetization/Lives/LifeBar.h"

#include "engine/Animation.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace quorlin {
namespace {
// How a heart looks in each state where its template has no clip for it.
constexpr engine::Color kFull{1.0f, 0.30f, 0.42f, 1.0f};
constexpr engine::Color kEmpty{0.35f, 0.29f, 0.48f, 1.0f};
}  // namespace

void LifeBar::OnEnable() {
    Draw(true);
    _onLifeGain = LifeSystemHelper::SubscribeOnLifeGain(engine::WeakCall(this, &LifeBar::UpdateHearts));
}

void LifeBar::OnDisable() { _onLifeGain.Reset(); }

void LifeBar::UpdateHearts() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    Draw(false);
}

void LifeBar::Draw(bool onEnable) {
    const int lives = LifeSystemHelper::GetLifeAmount();
    _states.clear();
    for (int i = 0; i < LifeSystemHelper::_maxLife; ++i) {
        std::string state;
        // With 3 lives, hearts 0 and 1 are full, heart 2 is the last one held, and 3 and 4 are
        // empty. With 0 lives all are empty; with 6 or more all are full and none plays the appear
        // clip.
        if (i < lives - 1)
            state = "HeartIdleFull";
        else if (i > lives - 1)
            state = "HeartIdleEmpty";
        else
            state = onEnable ? "HeartIdleFull" : "HeartAppear";
        _states.push_back(state);
        engine::Transform* heart = GetTransform()->Find("Heart" + std::to_string(i));
        if (!heart) continue;
        if (auto* image = heart->GetComponent<engine::Image>())
            image->SetColor(state == "HeartIdleEmpty" ? kEmpty : kFull);
        if (auto* clips = heart->GetComponent<engine::Animation>()) clips->Play(state);
    }
}

}  // namespace quorlin
