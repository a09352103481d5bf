/*
 * Keeps a list of delayed callbacks and runs those that have fallen due once per Update phase, on
 * unscaled time. After stores the callback and hooks RunDue to the frame; RunDue picks the
 * earliest entry again and again until none is due.
 */
#include "sdk/Common/Scheduler.h"

#include <algorithm>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace sdk {
namespace {
struct Pending {
    Scheduler::Id id;
    double due;
    std::function<void()> action;
};

struct State {
    std::vector<Pending> pending;
    Scheduler::Id nextId = 1;
    engine::Event<>::Handle frame;
};
State& S() { return engine::StaticState<State>::Get(); }

void RunDue() {
    const double now = engine::Clock::UnscaledTime();
    // One at a time: an answer may schedule or cancel others.
    for (;;) {
        State& s = S();
        auto next = std::min_element(s.pending.begin(), s.pending.end(), [](const Pending& a, const Pending& b) {
            // Equal due times fall back to the id, which grows with each call, so ties run in the
            // order they were scheduled.
            return a.due < b.due || (a.due == b.due && a.id < b.id);
        });
        if (next == s.pending.end() || next->due > now + 1e-9) return;
        // The entry leaves the list before its action runs, because the action may call After and
        // move the vector's storage under the iterator.
        std::function<void()> action = std::move(next->action);
        s.pending.erase(next);
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("SDK stand-in answer threw: ") + e.what());
        }
    }
}
}  // namespace

Scheduler::Id Scheduler::After(double seconds, std::function<void()> action) {
    State& s = S();
    if (!s.frame.Connected())
        s.frame = engine::Application::Phase(engine::FramePhase::Update).Subscribe([] { RunDue(); });
    const Id id = s.nextId++;
    // A negative delay counts as zero.
    s.pending.push_back({id, engine::Clock::UnscaledTime() + std::max(seconds, 0.0), std::move(action)});
    return id;
}

void Scheduler::Cancel(Id id) {
    std::erase_if(S().pending, [id](const Pending& p) { return p.id == id; });
}

bool Scheduler::IsPending(Id id) {
    const auto& pending = S().pending;
    return std::any_of(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
}

}  // namespace sdk
