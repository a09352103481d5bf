#include "engine/DelayedCall.h"

#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct Call {
    std::function<void()> action;
    double target = 0;
    int64_t addedFrame = 0;
    bool unscaled = false;
    uint32_t generation = 0;
    bool alive = false;
};

struct State {
    std::vector<Call> calls;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> order;
    uint32_t nextGeneration = 1;
    Event<>::Handle phase;

    State() {
        phase = Application::Phase(FramePhase::Tweens).Subscribe([this] { Run(); });
    }

    Call* Find(DelayedCallHandle h) {
        if (h.generation == 0 || h.index >= calls.size()) return nullptr;
        Call& c = calls[h.index];
        return (c.alive && c.generation == h.generation) ? &c : nullptr;
    }

    void Free(uint32_t index) {
        calls[index].alive = false;
        calls[index].action = nullptr;
        calls[index].generation = 0;
        freeSlots.push_back(index);
        std::erase(order, index);
    }

    void Fire(uint32_t index) {
        std::function<void()> action = std::move(calls[index].action);
        Free(index);
        try {
            if (action) action();
        } catch (const std::exception& e) {
            Log::Exception(e, "delayed call");
        }
    }

    void Run() {
        const int64_t frame = Clock::FrameCount();
        const std::vector<uint32_t> snapshot = order;
        for (uint32_t i : snapshot) {
            Call& c = calls[i];
            if (!c.alive || c.addedFrame >= frame) continue;
            const double now = c.unscaled ? Clock::UnscaledTime() : Clock::Time();
            if (now >= c.target) Fire(i);
        }
    }
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

DelayedCallHandle DelayedCalls::Add(double seconds, std::function<void()> action, bool unscaled) {
    auto& s = S();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.calls.size());
        s.calls.emplace_back();
    }
    Call& c = s.calls[index];
    c.action = std::move(action);
    c.unscaled = unscaled;
    c.target = (unscaled ? Clock::UnscaledTime() : Clock::Time()) + (seconds > 0 ? seconds : 0);
    // A call added during a frame's Tweens phase waits for the next frame.
    c.addedFrame = Application::InFrame() ? Clock::FrameCount() : Clock::FrameCount() - 1;
    c.alive = true;
    c.generation = s.nextGeneration++;
    if (s.nextGeneration == 0) s.nextGeneration = 1;
    s.order.push_back(index);
    return {index, c.generation};
}

void DelayedCalls::Kill(DelayedCallHandle handle, bool complete) {
    if (!StaticState<State>::Exists()) return;
    if (!S().Find(handle)) return;
    if (complete) {
        S().Fire(handle.index);
    } else {
        S().Free(handle.index);
    }
}

bool DelayedCalls::IsPending(DelayedCallHandle handle) {
    return StaticState<State>::Exists() && S().Find(handle) != nullptr;
}

size_t DelayedCalls::PendingCount() { return StaticState<State>::Exists() ? S().order.size() : 0; }

}  // namespace engine
