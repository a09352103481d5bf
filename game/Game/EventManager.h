#pragma once
#include <any>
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

namespace quorlin {

// The in-level publish/subscribe bus of the game scene, keyed by the names of
// EventName. A listener is an owner object together with one of its member
// operations: subscribing an equal listener again changes nothing, removing
// it removes it. Posting calls the listeners of the name in subscription
// order before it returns. A listener whose owner has been destroyed is never
// called and is dropped, so a component that dies without removing its
// listeners leaves nothing behind. Plain posts reach only plain listeners,
// payload posts only payload listeners.
class EventManager {
public:
    using Payload = std::any;

    class Listener {
    public:
        Listener() = default;
        // The owner's operation without argument.
        template <class T, std::enable_if_t<std::is_base_of_v<engine::Object, T>, int> = 0>
        Listener(T* owner, void (T::*op)())
            : Listener(
                  owner, OpKey::Of(op), [owner, op](const Payload*) { (owner->*op)(); }, false) {}
        // The owner's operation that takes the payload.
        template <class T, std::enable_if_t<std::is_base_of_v<engine::Object, T>, int> = 0>
        Listener(T* owner, void (T::*op)(const Payload&))
            : Listener(
                  owner, OpKey::Of(op), [owner, op](const Payload* val) { (owner->*op)(*val); }, true) {}

        bool IsPayload() const { return _payload; }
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
        Listener(const engine::Object* owner, OpKey op, std::function<void(const Payload*)> call, bool payload)
            : _ownerId(owner->InstanceId()),
              _life(owner->LifeToken()),
              _op(op),
              _call(std::move(call)),
              _payload(payload) {}

        uint64_t _ownerId = 0;
        std::weak_ptr<const bool> _life;
        OpKey _op;
        std::function<void(const Payload*)> _call;
        bool _payload = false;
    };

    using Binding = std::pair<std::string_view, Listener>;

    static void AddListener(std::string_view id, const Listener& onTrigger);
    static void RemoveListener(std::string_view id, const Listener& onTrigger);
    template <class T, class Op>
    static void AddListener(std::string_view id, T* owner, Op op) {
        AddListener(id, Listener(owner, op));
    }
    template <class T, class Op>
    static void RemoveListener(std::string_view id, T* owner, Op op) {
        RemoveListener(id, Listener(owner, op));
    }

    // Calls the plain listeners of the name.
    static void TriggerEvent(std::string_view id);
    // Calls the payload listeners of the name with `val`.
    static void TriggerEvent(std::string_view id, const Payload& val);

    // Subscribes every pair and remembers them under `source` (appending to
    // what the source already holds); UnbindListeners removes them all.
    // `tuples` hold plain listeners, `objectTuples` payload listeners.
    static void BindListeners(std::string_view source, const std::vector<Binding>& tuples,
                              const std::vector<Binding>& objectTuples);
    static void UnbindListeners(std::string_view source);

    // Number of listeners of a name of one kind whose owners live (for checks and tests).
    static size_t ListenerCount(std::string_view id, bool payload = false);

    // The payload as a T, or null when it holds another kind: a listener logs
    // the mismatch and ignores the post instead of failing.
    template <class T>
    static const T* PayloadAs(const Payload& val) {
        return std::any_cast<T>(&val);
    }

private:
    static void Deliver(std::string_view id, bool payload, const Payload* val);
};

}  // namespace quorlin
