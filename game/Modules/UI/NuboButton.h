#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/PointerHandlers.h"
#include "game/Modules/Utils/HapticType.h"

namespace engine {
class Animation;
}

namespace quorlin {

// The sound identifiers of the audio module; a button only stores and passes
// one on. Button (1) is the common click.
enum class AudioType : int;

// The three looks of a button; each clip may be empty.
struct ButtonAnimations {
    engine::AnimationClip Normal_Animation;
    engine::AnimationClip Pressed_Animation;
    engine::AnimationClip Disabled_Animation;
};

// The button of every screen, panel and menu element. A click plays the
// button's sound and haptic pulse and then calls its listeners in the order
// they were added. While any input blocker is present (a scene switch, an
// advertisement) no button of the game reacts.
class NuboButton : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
public:
    using ListenerId = uint64_t;

    NuboButton();

    // Own flag and no input blocker.
    bool Interactable() const;
    bool IsInteractable() const { return Interactable(); }
    // Plays the normal or disabled look when the own flag changes.
    void SetInteractable(bool interactable);

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void ClearListeners();

    // Pointer events of the user-interface system on the button's area.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

    // The global input blockers: a list of sources, duplicates allowed.
    static void AddBlocker(const std::string& source);
    // Removes the last entry equal to `source`; nothing when there is none.
    static void RemoveBlocker(const std::string& source);
    static const std::vector<std::string>& InputBlockers();
    // Debug console option (category "Input Blockers").
    static void DebugInputBlockers();

    // Who plays a click's sound: the audio module registers here from its
    // start-up hook (it sits above the buttons). Without it a click is
    // silent. The haptic pulse goes to HapticManager.
    static void SetClickSoundPlayer(std::function<void(AudioType)> play);

    AudioType GetAudioType() const { return _audioType; }
    void SetAudioType(AudioType type) { _audioType = type; }
    HapticType GetHapticType() const { return _hapticType; }
    void SetHapticType(HapticType type) { _hapticType = type; }
    bool IsAnimated() const { return _animated; }
    void SetAnimated(bool animated) { _animated = animated; }
    // Registers the set clips with the button's clip player.
    void SetAnimations(ButtonAnimations animations);
    bool IsPressed() const { return _isPressed; }

    // {"audioType": 1, "hapticType": 3, "interactable": true, "animated": true,
    //  "animations": {"Normal_Animation": clip, "Pressed_Animation": clip, "Disabled_Animation": clip}}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void PlayClip(const engine::AnimationClip& clip);
    void RegisterClips();

    AudioType _audioType;
    HapticType _hapticType = HapticType::Medium_Intensity;
    bool _interactable = true;
    bool _animated = true;
    ButtonAnimations _animations;
    std::vector<std::pair<ListenerId, std::function<void()>>> _onClick;
    ListenerId _nextListenerId = 1;
    engine::Animation* animation = nullptr;
    bool _isPressed = false;
};

}  // namespace quorlin
