#pragma once
#include <functional>
#include <memory>

namespace engine {

// Registry of resets for module-level state. Every static state of the program
// registers here the first time it is created, so that a test or a full
// restart can begin from nothing: ResetAll destroys the states in reverse order
// of creation, and the next use creates them afresh.
class Statics {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

// The one accessor of a module's state struct:
//   namespace { struct State { ... }; }
//   State& S() { return engine::StaticState<State>::Get(); }
// The struct is built on first use and dropped by Statics::ResetAll.
template <class T>
class StaticState {
public:
    static T& Get() {
        if (!Slot()) {
            if (!Registered()) {
                Registered() = true;
                Statics::Register([] { Slot().reset(); });
            }
            Slot() = std::make_unique<T>();
        }
        return *Slot();
    }
    static bool Exists() { return Slot() != nullptr; }
    // Drops this one state; the next Get builds it again.
    static void Reset() { Slot().reset(); }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
    static bool& Registered() {
        static bool registered = false;
        return registered;
    }
};

}  // namespace engine
