#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

// Routines are C++20 coroutines that the engine resumes across frames:
//
//   engine::Routine Blink(Image* image) {
//       co_await engine::WaitForSeconds(0.4f);
//       image->SetActive(false);
//   }
//   owner.StartRoutine(Blink(image));
//
// The first step runs at once inside StartRoutine; later steps run in the
// Routines phase of a frame. A routine dies with its owner.

struct WaitForSeconds {  // scaled game time: stands still while paused
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
};
struct WaitForSecondsRealtime {  // unscaled time
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
};
struct WaitFrames {  // resumes n frames later; 1 is the next frame
    explicit WaitFrames(int64_t n) : frames(n) {}
    int64_t frames;
};
struct NextFrame {};
// Checked once a frame.
// GCC 12 destroys temporaries of a co_await operand twice, so a condition
// whose captures own memory (a copied string, a shared_ptr) must be built
// before the co_await:
//     auto ready = engine::WaitUntil([name] { return Loaded(name); });
//     co_await ready;
// Conditions that capture only references and pointers may stand inline.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

// A handle with a generation: a handle to a finished or stopped routine is
// harmless to stop again.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live routine
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        enum class WaitKind { None, Scaled, Unscaled, Frames, Until, Child };
        WaitKind wait = WaitKind::None;
        double target = 0;
        int64_t frameTarget = 0;
        int64_t yieldFrame = 0;
        std::function<bool()> condition;
        RoutineHandle child;
        uint64_t ownerId = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitFrames w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(const WaitUntil& w);
        // Awaiting another routine runs it on the same owner and resumes when it ends.
        struct ChildAwaiter {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = o._h;
            o._h = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }
    Handle Release() {
        Handle h = _h;
        _h = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h = nullptr;
};

// Anything that runs routines: components and the persistent runner objects.
// Its routines stop when it is destroyed or when StopAllRoutines is called.
class RoutineOwner {
public:
    RoutineOwner();
    virtual ~RoutineOwner();
    RoutineOwner(const RoutineOwner&) = delete;
    RoutineOwner& operator=(const RoutineOwner&) = delete;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    uint64_t RoutineOwnerId() const { return _ownerId; }

private:
    uint64_t _ownerId;
};

namespace Routines {
bool IsRunning(RoutineHandle handle);
void Stop(RoutineHandle handle);
size_t RunningCount();
}  // namespace Routines

}  // namespace engine
