#include "engine/Routine.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace engine {
namespace {

struct Slot {
    Routine::Handle coro = nullptr;
    uint32_t generation = 0;
    bool alive = false;
    bool running = false;  // inside resume(): destruction waits until it returns
    RoutineHandle parent;  // the routine that awaits this one, if any
};

struct Scheduler {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> order;  // start order of the live routines
    uint32_t nextGeneration = 1;
    Event<>::Handle phase;
    // The previous frame's snapshot, kept for its memory: a frame's run
    // allocates nothing once the number of routines stands still.
    std::vector<std::pair<uint32_t, uint32_t>> spareSnapshot;

    Scheduler() {
        phase = Application::Phase(FramePhase::Routines).Subscribe([this] { RunFrame(); });
    }
    ~Scheduler() {
        for (auto& s : slots) {
            if (s.coro) s.coro.destroy();
            s.coro = nullptr;
        }
    }

    Slot* Find(RoutineHandle h) {
        if (h.generation == 0 || h.index >= slots.size()) return nullptr;
        Slot& s = slots[h.index];
        return (s.alive && s.generation == h.generation) ? &s : nullptr;
    }

    // A routine runs in start order; one that another awaits runs in the
    // place of the routine that awaits it (`before`), so that a chain of
    // awaited routines keeps the place of the routine that began it.
    RoutineHandle Add(Routine::Handle coro, RoutineHandle before = {}) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        Slot& s = slots[index];
        s.coro = coro;
        s.generation = nextGeneration++;
        if (nextGeneration == 0) nextGeneration = 1;
        s.alive = true;
        s.running = false;
        s.parent = {};
        auto place = Find(before) ? std::find(order.begin(), order.end(), before.index) : order.end();
        order.insert(place, index);
        return {index, s.generation};
    }

    void Kill(uint32_t index) {
        Slot& s = slots[index];
        if (!s.alive) return;
        s.alive = false;
        // A routine that awaits a child drives it: stopping the parent stops the child too.
        RoutineHandle child;
        if (s.coro && s.coro.promise().wait == Routine::promise_type::WaitKind::Child) child = s.coro.promise().child;
        if (!s.running) Release(index);
        if (Find(child)) Kill(child.index);
    }

    void Release(uint32_t index) {
        Slot& s = slots[index];
        if (s.coro) s.coro.destroy();
        s.coro = nullptr;
        s.generation = 0;
        freeSlots.push_back(index);
        std::erase(order, index);
    }

    // Resumes one routine. A routine that ends hands over to the routine
    // that awaits it at once, in the same frame, as a nested routine's
    // caller goes on where it ends: each level of nesting would otherwise
    // cost a frame of its own.
    void Step(uint32_t index) {
        Slot* slot = &slots[index];
        Routine::Handle coro = slot->coro;
        slot->running = true;
        coro.resume();
        slot = &slots[index];  // the slot vector may have grown meanwhile
        slot->running = false;
        if (!slot->alive) {
            Release(index);
        } else if (coro.done()) {
            const RoutineHandle self{index, slot->generation};
            const RoutineHandle parent = slot->parent;
            slot->alive = false;
            Release(index);
            ResumeParent(parent, self);
        }
    }

    void ResumeParent(RoutineHandle parent, RoutineHandle endedChild) {
        Slot* p = Find(parent);
        // A parent inside its own step (the child ended within its first
        // step) goes on by itself.
        if (!p || p->running) return;
        const Routine::promise_type& promise = p->coro.promise();
        if (promise.wait != Routine::promise_type::WaitKind::Child || promise.child != endedChild) return;
        Step(parent.index);
    }

    // The live routine whose coroutine this is.
    RoutineHandle HandleOf(Routine::Handle coro) {
        for (uint32_t i : order)
            if (slots[i].alive && slots[i].coro == coro) return {i, slots[i].generation};
        return {};
    }

    bool Ready(Routine::promise_type& p) {
        using K = Routine::promise_type::WaitKind;
        const int64_t frame = Clock::FrameCount();
        switch (p.wait) {
            case K::None: return true;
            case K::Frames: return frame >= p.frameTarget;
            case K::Scaled: return frame > p.yieldFrame && Clock::Time() >= p.target;
            case K::Unscaled: return frame > p.yieldFrame && Clock::UnscaledTime() >= p.target;
            case K::Until: return frame > p.yieldFrame && (!p.condition || p.condition());
            case K::Child: return Find(p.child) == nullptr;
        }
        return true;
    }

    void RunFrame() {
        // The routines live at the start, each with its generation: one that
        // ends and whose slot is reused meanwhile is not run in its place.
        std::vector<std::pair<uint32_t, uint32_t>> snapshot;
        snapshot.swap(spareSnapshot);  // empty in a run nested in a routine's step
        snapshot.clear();
        for (uint32_t i : order) snapshot.emplace_back(i, slots[i].generation);
        for (const auto& [i, generation] : snapshot) {
            Slot& s = slots[i];
            if (!s.alive || s.generation != generation || s.running) continue;
            bool ready = false;
            try {
                ready = Ready(s.coro.promise());
            } catch (const std::exception& e) {
                Log::Exception(e, "routine wait condition");
                Kill(i);
                continue;
            }
            if (ready) Step(i);
        }
        spareSnapshot.swap(snapshot);
    }

    void StopOwner(uint64_t ownerId) {
        const std::vector<uint32_t> snapshot = order;
        for (uint32_t i : snapshot) {
            if (slots[i].alive && slots[i].coro.promise().ownerId == ownerId) Kill(i);
        }
    }
};

Scheduler& S() { return StaticState<Scheduler>::Get(); }

std::atomic<uint64_t> g_nextOwnerId{1};

}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, "routine");
    } catch (...) {
        Log::Error("routine: unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Scaled;
    target = Clock::Time() + w.seconds;
    yieldFrame = Clock::FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Unscaled;
    target = Clock::UnscaledTime() + w.seconds;
    yieldFrame = Clock::FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    wait = WaitKind::Frames;
    frameTarget = Clock::FrameCount() + (w.frames < 1 ? 1 : w.frames);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) { return await_transform(WaitFrames(1)); }
std::suspend_always Routine::promise_type::await_transform(const WaitUntil& w) {
    wait = WaitKind::Until;
    condition = w.condition;
    yieldFrame = Clock::FrameCount();
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& childRoutine) {
    Routine::Handle h = childRoutine.Release();
    if (!h) return {true};
    h.promise().ownerId = ownerId;
    const RoutineHandle self = S().HandleOf(Routine::Handle::from_promise(*this));
    RoutineHandle handle = S().Add(h, self);
    S().slots[handle.index].parent = self;
    S().Step(handle.index);
    if (!S().Find(handle)) return {true};
    wait = WaitKind::Child;
    child = handle;
    return {false};
}

RoutineOwner::RoutineOwner() : _ownerId(g_nextOwnerId++) {}
RoutineOwner::~RoutineOwner() { StopAllRoutines(); }

RoutineHandle RoutineOwner::StartRoutine(Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    h.promise().ownerId = _ownerId;
    RoutineHandle handle = S().Add(h);
    S().Step(handle.index);
    return S().Find(handle) ? handle : RoutineHandle{};
}

void RoutineOwner::StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }

void RoutineOwner::StopAllRoutines() {
    if (StaticState<Scheduler>::Exists()) S().StopOwner(_ownerId);
}

bool Routines::IsRunning(RoutineHandle handle) {
    return StaticState<Scheduler>::Exists() && S().Find(handle) != nullptr;
}

void Routines::Stop(RoutineHandle handle) {
    if (!StaticState<Scheduler>::Exists()) return;
    if (S().Find(handle)) S().Kill(handle.index);
}

size_t Routines::RunningCount() { return StaticState<Scheduler>::Exists() ? S().order.size() : 0; }

}  // namespace engine
