/*
 * Plays the gauge in which badges drop one by one while a counter and a slider rise. PlayAnimation
 * picks the player's drop, then starts one tween whose eased time decides when each badge falls;
 * its completion drops what remains, switches the texts and calls onComplete. The slider runs on a
 * tween of its own. Callbacks go through WeakCall and receive the component as an argument,
 * because they run after PlayAnimation has returned.
 */
#include "game/League/UI/BadgeParticipating.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/League/UI/AvatarSetter.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

// Takes two or three numbers, with z as 0 when left out; [5, 7] gives (5, 7, 0). One entry that is
// no number rejects the whole array, so the reads below cannot fail on a type.
engine::Vector3 ReadVector(const nlohmann::json& data, const char* key, engine::Vector3 fallback) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_array() || it->size() < 2) return fallback;
    for (const auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : 0.0f};
}
}  // namespace

void BadgeParticipating::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    constexpr const char* c = "BadgeParticipating";
    badgeCount = F::Int(data, "badgeCount", badgeCount, c);
    cooldown = F::Float(data, "cooldown", cooldown, c);
    sizeMultiplier = F::Float(data, "sizeMultiplier", sizeMultiplier, c);
    playerSizeMultiplier = F::Float(data, "playerSizeMultiplier", playerSizeMultiplier, c);
    floorY = F::Float(data, "floorY", floorY, c);
    startPositionA = ReadVector(data, "startPositionA", startPositionA);
    startPositionB = ReadVector(data, "startPositionB", startPositionB);
    // A missing key keeps the present curve silently, while a curve with fewer than two keys is
    // logged and not taken over.
    for (const auto& [key, curve] : {std::pair{"Curve", &Curve}, std::pair{"SliderCurve", &SliderCurve}}) {
        const auto it = data.find(key);
        if (it == data.end()) continue;
        engine::AnimationCurve read = engine::AnimationCurve::FromJson(*it);
        if (read.Length() >= 2)
            *curve = std::move(read);
        else
            engine::Log::Error(std::string("BadgeParticipating: \"") + key + "\" needs two keys or more; linear kept");
    }
}

// Ten badges give the range 4 to 5, so a draw of 7 picks 4 + 7 % 2 = 5.
int BadgeParticipating::PlayerSlot(int n, int draw) {
    const int low = n * 40 / 100;
    const int high = n * 60 / 100;
    // With 1 or 3 badges the range is empty: the middle one.
    if (high <= low) return n / 2;
    // The second modulo brings a negative draw back into the range, as % keeps the sign of its
    // left side.
    return low + ((draw % (high - low)) + (high - low)) % (high - low);
}

// Multiplying before dividing makes the last drop reach the full count: 50 players over 3 badges
// show 16, 33 and 50.
int BadgeParticipating::JoinedAfter(int i, int n, int players) { return n > 0 ? players * (i + 1) / n : players; }

void BadgeParticipating::PlayAnimation(std::function<void()> onComplete, int playerCount) {
    // At least one badge, so that the span below does not turn negative.
    const int n = std::max(badgeCount, 1);
    const int p = PlayerSlot(n, engine::Random::Range(0, 1 << 20));
    SetLabel(*this, "Text", fmt::format("0/{0}", playerCount));
    Show(*this, "OtherPlayersText", true);
    Show(*this, "AllPlayersAreReadyText", false);
    engine::GameObject* badgeTemplate = FindObject(*this, "BadgeTemplate");
    engine::Transform* container = GetTransform()->Find("Container");
    if (!container) container = GetTransform();
    // The drops follow the curve's pace: drop i falls when the eased time of
    // the whole sequence reaches cooldown x i.
    auto dropOne = [=](BadgeParticipating& s, int i) {
        // Set before the template is checked, so the counter still runs when there are no badges
        // to show.
        SetLabel(s, "Text", fmt::format("{0}/{1}", JoinedAfter(i, n, playerCount), playerCount));
        if (!badgeTemplate) return;
        engine::GameObject* badge = engine::Templates::Clone(*badgeTemplate, container);
        badge->SetActive(true);
        auto* rect = badge->GetRectTransform();
        const float x = engine::Random::Range(s.startPositionA.x, s.startPositionB.x);
        const float y = engine::Random::Range(s.startPositionA.y, s.startPositionB.y);
        if (rect) rect->SetAnchoredPosition({x, y});
        auto* avatar = badge->GetComponentInChildren<AvatarSetter>(true);
        if (i == p) {
            badge->SetName("PlayerBadge");
            if (avatar)
                avatar->Set(ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Icon),
                            ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Frame));
            badge->GetTransform()->SetLocalScale({s.playerSizeMultiplier, s.playerSizeMultiplier, 1});
        } else {
            if (avatar) avatar->Set(ProfileHelper::GetRandomIcon(), ProfileHelper::GetRandomFrame());
            // Later siblings are drawn over earlier ones. The other badges are mixed among the
            // earlier places, whereas the player's is put last when it drops.
            badge->GetTransform()->SetSiblingIndex(i > 0 ? engine::Random::Range(0, i) : 0);
        }
        if (i == p) badge->GetTransform()->SetAsLastSibling();
        auto* body = badge->GetComponent<engine::Rigidbody2D>();
        auto* circle = badge->GetComponent<engine::CircleCollider2D>();
        if (body && circle) {
            // The badge falls into the box under the physics.
            if (i == p) {
                // Half size for the first second, then three times that: a template radius of 40
                // becomes 20 and later 60. The tracked pointer covers a badge destroyed in the
                // meantime.
                circle->radius *= 0.5f;
                engine::Tracked<engine::CircleCollider2D> grown(circle);
                engine::Tweens::DelayedCall(1.0f, [grown] {
                    if (auto* c = grown.Get()) c->radius *= 3;
                }).SetTarget(badge);
            } else {
                // With a multiplier of 0.2 the collider's radius varies between 0.8 and 1.2 of the
                // template's; the drawn size is not changed.
                circle->radius *= engine::Random::Range(1 - s.sizeMultiplier, 1 + s.sizeMultiplier);
            }
            body->AddForceImpulse({0, -200});
            body->AddTorqueImpulse(engine::Random::Range(-1.0f, 1.0f));
            return;
        }
        // Without a body: down to a resting height in the box.
        if (rect) {
            // The default floor of -300 gives resting heights from -300 to -100.
            const float rest = s.floorY + engine::Random::Range(0.0f, 200.0f);
            engine::Tweens::AnchorPosY(rect, rest, 0.6f).SetEase(engine::Ease::OutBounce);
        }
    };
    // Shared by the update and completion callbacks, so that the second goes on where the first
    // stopped and no badge drops twice.
    auto next = std::make_shared<int>(0);
    // The first badge falls at time 0 and the last at the end, which makes n - 1 gaps: 10 badges
    // at 0.12 s take 1.08 s.
    const float span = cooldown * static_cast<float>(n - 1);
    // The loop lets several badges fall in one frame when the curve jumps ahead. At an eased value
    // of 0.5 the time is 0.54 s, so drops 0 to 4 are out; the small tolerance absorbs float
    // rounding.
    engine::Tween drops = engine::Tweens::Custom(
        span, engine::WeakCall(this, [next, n, span, step = cooldown, dropOne](BadgeParticipating& s, float eased) {
            while (*next < n && eased * span >= step * static_cast<float>(*next) - 1e-4f) dropOne(s, (*next)++);
        }));
    drops.SetEase(Curve);
    drops.OnComplete(engine::WeakCall(this, [onComplete, next, n, dropOne](BadgeParticipating& s) {
        // A curve that ends short of its end still drops every badge.
        while (*next < n) dropOne(s, (*next)++);
        Show(s, "OtherPlayersText", false);
        Show(s, "AllPlayersAreReadyText", true);
        if (auto* particle = Find<engine::ParticleSystem>(s, "FillCompleteParticle")) particle->Play();
        if (onComplete) onComplete();
    }));
    drops.SetTarget(this);
    if (auto* slider = Find<engine::Slider>(*this, "Slider")) {
        slider->SetValue(0);
        // Lasts n cooldowns, one more than the drops: 1.2 s against 1.08 s by default. onComplete
        // follows the drops, not this tween.
        engine::Tweens::Value(slider, 1.0f, cooldown * static_cast<float>(n)).SetEase(SliderCurve).SetTarget(this);
    }
}

}  // namespace quorlin
