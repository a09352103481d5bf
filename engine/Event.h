#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Typed multicast event. Subscribe returns a handle that unsubscribes when it
// is destroyed or reset; the handle, not a comparison of functions, is the
// identity of a subscription, so the same function subscribed twice runs twice.
// Handlers run in subscription order. Subscribing or unsubscribing during a
// dispatch is safe: handlers added then wait for the next dispatch, handlers
// removed then are not called any more.
template <class... Args>
class Event {
    struct Entry {
        std::function<void(Args...)> fn;
        bool alive = true;
    };
    struct Core {
        std::vector<std::shared_ptr<Entry>> entries;
        int dispatchDepth = 0;
        void Compact() {
            if (dispatchDepth > 0) return;
            std::erase_if(entries, [](const auto& e) { return !e->alive; });
        }
    };

public:
    class Handle {
    public:
        Handle() = default;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        Handle(Handle&& o) noexcept : _core(std::move(o._core)), _entry(std::move(o._entry)) {}
        Handle& operator=(Handle&& o) noexcept {
            if (this != &o) {
                Reset();
                _core = std::move(o._core);
                _entry = std::move(o._entry);
            }
            return *this;
        }
        ~Handle() { Reset(); }
        void Reset() {
            if (auto entry = _entry.lock()) entry->alive = false;
            if (auto core = _core.lock()) core->Compact();
            _core.reset();
            _entry.reset();
        }
        bool Connected() const {
            auto entry = _entry.lock();
            return entry && entry->alive && !_core.expired();
        }

    private:
        friend class Event;
        Handle(std::weak_ptr<Core> core, std::weak_ptr<Entry> entry)
            : _core(std::move(core)), _entry(std::move(entry)) {}
        std::weak_ptr<Core> _core;
        std::weak_ptr<Entry> _entry;
    };

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Handle Subscribe(std::function<void(Args...)> fn) {
        auto entry = std::make_shared<Entry>(Entry{std::move(fn), true});
        _core->entries.push_back(entry);
        return Handle(_core, entry);
    }

    // Dispatches to a snapshot of the current subscribers. Arguments are passed
    // as lvalues so every handler sees the same values.
    void Invoke(Args... args) {
        auto core = _core;  // keeps the list alive even if the event is destroyed inside a handler
        const size_t count = core->entries.size();
        if (count == 0) return;
        ++core->dispatchDepth;
        struct DepthGuard {
            Core* c;
            ~DepthGuard() {
                --c->dispatchDepth;
                c->Compact();
            }
        } guard{core.get()};
        // No entry leaves the list while a dispatch runs (Compact waits for
        // it), so each stays alive through its call without a count of its own.
        for (size_t i = 0; i < count && i < core->entries.size(); ++i) {
            Entry& entry = *core->entries[i];
            if (entry.alive && entry.fn) entry.fn(args...);
        }
    }

    size_t Count() const {
        size_t n = 0;
        for (const auto& e : _core->entries) n += e->alive ? 1 : 0;
        return n;
    }
    void Clear() {
        for (auto& e : _core->entries) e->alive = false;
        _core->Compact();
    }

private:
    std::shared_ptr<Core> _core;
};

// The subscribe-only view of an Event, handed out by the module that owns the
// event: others subscribe and count, only the owner raises or clears it. A
// sink is a small value; it stays valid as long as the event it views.
template <class... Args>
class Sink {
public:
    Sink(Event<Args...>& event) : _event(&event) {}

    [[nodiscard]] typename Event<Args...>::Handle Subscribe(std::function<void(Args...)> fn) const {
        return _event->Subscribe(std::move(fn));
    }
    size_t Count() const { return _event->Count(); }

private:
    Event<Args...>* _event;
};

// Keeps a bundle of subscriptions alive together (a module's or a component's).
class Subscriptions {
public:
    template <class H>
    void Add(H&& handle) {
        auto holder = std::make_shared<std::decay_t<H>>(std::forward<H>(handle));
        _items.push_back(std::move(holder));
    }
    void Clear() { _items.clear(); }
    size_t Size() const { return _items.size(); }

private:
    std::vector<std::shared_ptr<void>> _items;
};

}  // namespace engine
