/*
 * Turns pointer events into button looks, a sound, a haptic pulse and listener calls. A press and
 * a click each pass the same gate: primary pointer, active component, own flag set and no blocker
 * in the list that all buttons share; a release only undoes an accepted press. Looks go through
 * PlayClip, which finds clips by name in the clip player, so RegisterClips must have run before a
 * look can show. Awake and SetAnimations both run it, whichever comes first.
 */
#include "game/Modules/UI/NuboButton.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Utils/HapticManager.h"

namespace quorlin {
namespace {

// Matches the default that Deserialize uses for a template without audioType.
constexpr AudioType kButtonSound = static_cast<AudioType>(1);

// One copy for the whole game, not one per button: a single blocker therefore stops every button
// at once, and one sound player serves them all.
struct State {
    std::vector<std::string> InputBlockers;
    std::function<void(AudioType)> playSound;
};

State& S() { return engine::StaticState<State>::Get(); }

// An empty name stands for a clip that is not set; registering, playing and saving all skip such a
// clip.
bool HasClip(const engine::AnimationClip& clip) { return !clip.name.empty(); }

// Parses into a local clip first, so a missing key or a failed parse leaves the clip already in
// place untouched.
void ReadClip(const nlohmann::json& animations, const char* key, engine::AnimationClip& out) {
    if (!animations.contains(key)) return;
    engine::AnimationClip clip;
    if (engine::AnimationClip::FromJson(animations[key], std::string("NuboButton.") + key, clip)) out = std::move(clip);
}

}  // namespace

NuboButton::NuboButton() : _audioType(kButtonSound) {}

bool NuboButton::Interactable() const { return _interactable && S().InputBlockers.empty(); }

// The look is chosen by comparing with the old flag, so the flag is written last. Setting the same
// value again restarts no clip.
void NuboButton::SetInteractable(bool interactable) {
    // Blockers take no part here: they change no look.
    if (interactable != _interactable && _animated)
        PlayClip(interactable ? _animations.Normal_Animation : _animations.Disabled_Animation);
    _interactable = interactable;
}

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
// listener.
NuboButton::ListenerId NuboButton::AddListener(std::function<void()> listener) {
    const ListenerId id = _nextListenerId++;
    _onClick.emplace_back(id, std::move(listener));
    return id;
}

void NuboButton::RemoveListener(ListenerId id) {
    std::erase_if(_onClick, [id](const auto& entry) { return entry.first == id; });
}

void NuboButton::ClearListeners() { _onClick.clear(); }

// Clips set before this point could not be registered, as there was no clip player yet;
// RegisterClips catches up on them here. Automatic play is turned off so that this class alone
// picks the look.
void NuboButton::Awake() {
    animation = GetComponent<engine::Animation>();
    if (!animation) animation = GetGameObject()->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    RegisterClips();
}

void NuboButton::OnEnable() {
    if (!_animated) return;
    if (Interactable() && HasClip(_animations.Normal_Animation)) {
        PlayClip(_animations.Normal_Animation);
    } else if (!Interactable() && HasClip(_animations.Disabled_Animation)) {
        PlayClip(_animations.Disabled_Animation);
    }
}

void NuboButton::OnPointerDown(const engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Primary || !IsActiveAndEnabled() || !Interactable()) return;
    if (animation) animation->Stop();
    if (_animated) PlayClip(_animations.Pressed_Animation);
    // Set only for an accepted press; OnPointerUp relies on it to ignore releases that belong to
    // no press.
    _isPressed = true;
}

// Asks neither for the pointer button nor for blockers, so a blocker added during the press does
// not leave the button stuck as pressed.
void NuboButton::OnPointerUp(const engine::PointerEventData&) {
    if (!_isPressed) return;
    if (_animated) PlayClip(_animations.Normal_Animation);
    _isPressed = false;
}

void NuboButton::OnPointerClick(const engine::PointerEventData& data) {
    // Interactability is asked at the moment of the click: a blocker added
    // after the press still swallows it.
    if (data.button != engine::PointerButton::Primary || !IsActiveAndEnabled() || !Interactable()) return;
    if (auto& play = S().playSound) play(_audioType);
    HapticManager::Play(_hapticType);
    // A listener may add or remove listeners; this click calls those present now.
    const auto listeners = _onClick;
    // Runs over the local copy and touches no member, so changes to _onClick take effect from the
    // next click.
    for (const auto& [id, listener] : listeners)
        if (listener) listener();
}

void NuboButton::AddBlocker(const std::string& source) { S().InputBlockers.push_back(source); }

// Blockers count like a stack of equal names: a source added twice must be removed twice before
// buttons react again.
void NuboButton::RemoveBlocker(const std::string& source) {
    auto& blockers = S().InputBlockers;
    auto it = std::find(blockers.rbegin(), blockers.rend(), source);
    // The base() of a reverse iterator lies one past its element, hence the step by next. In the
    // list A, B, A a search for A stops at index 2, where it.base() is 3 and next(it).base() is 2,
    // the entry to erase.
    if (it != blockers.rend()) blockers.erase(std::next(it).base());
}

const std::vector<std::string>& NuboButton::InputBlockers() { return S().InputBlockers; }

void NuboButton::DebugInputBlockers() {
    for (const auto& blocker : S().InputBlockers) engine::Log::Info(blocker);
}

// Replaces the earlier player; an empty function makes clicks silent again.
void NuboButton::SetClickSoundPlayer(std::function<void(AudioType)> play) { S().playSound = std::move(play); }

void NuboButton::SetAnimations(ButtonAnimations animations) {
    _animations = std::move(animations);
    RegisterClips();
}

// Does nothing until Awake has found or made the clip player. A name the player already holds is
// skipped, so repeated calls do not add a clip twice.
void NuboButton::RegisterClips() {
    if (!animation) return;
    for (const auto* clip :
         {&_animations.Normal_Animation, &_animations.Pressed_Animation, &_animations.Disabled_Animation})
        if (HasClip(*clip) && !animation->GetClip(clip->name)) animation->AddClip(*clip);
}

void NuboButton::PlayClip(const engine::AnimationClip& clip) {
    if (animation && HasClip(clip)) animation->Play(clip.name);
}

// Sets the fields directly and plays no look. Clips read here reach the clip player only through
// RegisterClips, which this method does not call.
void NuboButton::Deserialize(const nlohmann::json& data) {
    _audioType = static_cast<AudioType>(engine::TemplateFields::Int(data, "audioType", 1, "NuboButton"));
    _hapticType = static_cast<HapticType>(
        engine::TemplateFields::Int(data, "hapticType", static_cast<int>(HapticType::Medium_Intensity), "NuboButton"));
    _interactable = engine::TemplateFields::Bool(data, "interactable", true, "NuboButton");
    _animated = engine::TemplateFields::Bool(data, "animated", true, "NuboButton");
    if (data.contains("animations") && data["animations"].is_object()) {
        const auto& animations = data["animations"];
        ReadClip(animations, "Normal_Animation", _animations.Normal_Animation);
        ReadClip(animations, "Pressed_Animation", _animations.Pressed_Animation);
        ReadClip(animations, "Disabled_Animation", _animations.Disabled_Animation);
    }
}

// Unset clips are left out, which ReadClip takes as no change; the animations object itself is
// written even when empty.
void NuboButton::Serialize(nlohmann::json& out) const {
    out["audioType"] = static_cast<int>(_audioType);
    out["hapticType"] = static_cast<int>(_hapticType);
    out["interactable"] = _interactable;
    out["animated"] = _animated;
    nlohmann::json animations = nlohmann::json::object();
    if (HasClip(_animations.Normal_Animation)) animations["Normal_Animation"] = _animations.Normal_Animation.ToJson();
    if (HasClip(_animations.Pressed_Animation))
        animations["Pressed_Animation"] = _animations.Pressed_Animation.ToJson();
    if (HasClip(_animations.Disabled_Animation))
        animations["Disabled_Animation"] = _animations.Disabled_Animation.ToJson();
    out["animations"] = animations;
}

// A held button under a blocker reads "button (not interactable) pressed".
std::string NuboButton::Describe() const {
    return std::string("button") + (Interactable() ? "" : " (not interactable)") + (_isPressed ? " pressed" : "");
}

}  // namespace quorlin
