#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "game/Game/EventName.h"

namespace quorlin {

// The in-level publish/subscribe bus of the game scene, keyed by the events
// of EventName. Each key carries its payload type, so a listener or a post
// with the wrong payload does not compile; events without payload take
// listeners without argument. A listener is an owner object together with one
// of its member operations: subscribing an equal listener again changes
// nothing, removing it removes it. Posting calls the listeners of the event
// in subscription order before it returns. A listener whose owner has been
// destroyed is never called and is dropped, so a component that dies without
// removing its listeners leaves nothing behind. Listeners are kept per name
// and payload type: a key of the same name with another payload type is
// another event.
// Whether `Op`, a member operation of `T` (or of a base), may listen to an
// event with payload `P`: no argument for an event without payload, the
// payload by value or by const reference otherwise.
template <class P, class T, class Op>
struct ListenerFits : std::false_type {};
template <class P, class T, class C>
struct ListenerFits<P, T, void (C::*)()> : std::bool_constant<std::is_void_v<P> && std::is_base_of_v<C, T>> {};
template <class P, class T, class C, class A>
struct ListenerFits<P, T, void (C::*)(A)>
    : std::bool_constant<!std::is_void_v<P> &&
                         (std::is_same_v<A, P> ||
                          (std::is_lvalue_reference_v<A> && std::is_same_v<std::remove_reference_t<A>, const P>)) &&
                         std::is_base_of_v<C, T>> {};
template <class P, class T, class C>
struct ListenerFits<P, T, void (C::*)() const> : ListenerFits<P, T, void (C::*)()> {};
template <class P, class T, class C, class A>
struct ListenerFits<P, T, void (C::*)(A) const> : ListenerFits<P, T, void (C::*)(A)> {};

template <class P, class T, class Op>
concept BusListener = std::is_base_of_v<engine::Object, T> && ListenerFits<P, T, Op>::value;

class EventManager {
public:
    class Listener {
    public:
        Listener() = default;

        // The owner's operation; see BusListener for what fits an event.
        template <class P, class T, class Op>
        requires BusListener<P, T, Op>
        static Listener Of(T* owner, Op op) {
            if constexpr (std::is_void_v<P>)
                return Listener(owner, OpKey::Of(op), typeid(void), [owner, op](const void*) { (owner->*op)(); });
            else
                return Listener(owner, OpKey::Of(op), typeid(P),
                                [owner, op](const void* val) { (owner->*op)(*static_cast<const P*>(val)); });
        }

        bool OwnerAlive() const { return !_life.expired(); }
        // Same owner and same operation (of a living owner).
        bool operator==(const Listener& o) const {
            return _ownerId == o._ownerId && _op == o._op && OwnerAlive() && o.OwnerAlive();
        }

    private:
        friend class EventManager;
        struct OpKey {
            std::type_index type = typeid(void);
            std::array<unsigned char, 2 * sizeof(void*)> bytes{};
            bool operator==(const OpKey&) const = default;
            template <class M>
            static OpKey Of(M op) {
                static_assert(sizeof(M) <= sizeof(bytes));
                OpKey key;
                key.type = typeid(M);
                std::memcpy(key.bytes.data(), &op, sizeof(M));
                return key;
            }
        };
        Listener(const engine::Object* owner, OpKey op, std::type_index payload, std::function<void(const void*)> call)
            : _ownerId(owner->InstanceId()),
              _life(owner->LifeToken()),
              _op(op),
              _payload(payload),
              _call(std::move(call)) {}

        uint64_t _ownerId = 0;
        std::weak_ptr<const bool> _life;
        OpKey _op;
        std::type_index _payload = typeid(void);
        std::function<void(const void*)> _call;
    };

    // One (event, listener) pair of BindListeners: events without payload.
    struct Binding {
        template <class T, class Op>
        requires BusListener<void, T, Op> Binding(EventKey<> key, T* owner, Op op)
            : name(key.name), listener(Listener::Of<void>(owner, op)) {}
        std::string_view name;
        Listener listener;
    };
    // The same for events with a payload.
    struct PayloadBinding {
        template <class P, class T, class Op>
        requires(!std::is_void_v<P> && BusListener<P, T, Op>) PayloadBinding(EventKey<P> key, T* owner, Op op)
            : name(key.name), listener(Listener::Of<P>(owner, op)) {}
        std::string_view name;
        Listener listener;
    };

    template <class P, class T, class Op>
    requires BusListener<P, T, Op>
    static void AddListener(EventKey<P> key, T* owner, Op op) { Add(key.name, Listener::Of<P>(owner, op)); }
    template <class P, class T, class Op>
    requires BusListener<P, T, Op>
    static void RemoveListener(EventKey<P> key, T* owner, Op op) { Remove(key.name, Listener::Of<P>(owner, op)); }

    // Calls the listeners of an event without payload.
    static void TriggerEvent(EventKey<> key) { Deliver(key.name, typeid(void), nullptr); }
    // Calls the listeners of an event with `val`.
    template <class P>
    requires(!std::is_void_v<P>) static void TriggerEvent(EventKey<P> key, const std::type_identity_t<P>& val) {
        Deliver(key.name, typeid(P), &val);
    }

    // Subscribes every pair and remembers them under `source` (appending to
    // what the source already holds); UnbindListeners removes them all.
    static void BindListeners(std::string_view source, const std::vector<Binding>& tuples,
                              const std::vector<PayloadBinding>& objectTuples);
    static void UnbindListeners(std::string_view source);

    // Number of listeners of an event whose owners live (for checks and tests).
    template <class P>
    static size_t ListenerCount(EventKey<P> key) {
        return Count(key.name, typeid(P));
    }

private:
    static void Add(std::string_view name, const Listener& listener);
    static void Remove(std::string_view name, const Listener& listener);
    static void Deliver(std::string_view name, std::type_index payload, const void* val);
    static size_t Count(std::string_view name, std::type_index payload);
};

}  // namespace quorlin
