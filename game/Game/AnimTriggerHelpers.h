#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace quorlin {

// Small relays that animation clips call through their events.

// Plays a sound of the sound service named by the clip ("CoinCollect").
class AnimHelper : public engine::Component {
public:
    void PlayAudio(const std::string& audioName);
};

// Plays a gameplay sound named by the clip ("Walking").
class AnimHelperOld : public engine::Component {
public:
    void PlayAudio(const std::string& audioName);
};

class AnimTriggerHelper : public engine::Component {
public:
    std::function<void()> onAnimTrigger;
    void Trigger();
};

// An index past the list is a fault of the clip and is logged.
class AnimMultipleTriggerHelper : public engine::Component {
public:
    std::vector<std::function<void()>> onAnimTriggers;
    void Trigger(int index);
};

// An index outside the list invokes nothing, silently.
class MultipleAnimTriggerHelper : public engine::Component {
public:
    std::vector<std::function<void()>> onAnimTrigger;
    void Trigger(int index);
};

}  // namespace quorlin
