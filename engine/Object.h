#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Base of every engine object (game objects, components, assets that can be
// destroyed). It carries an instance id and a life token: code that must not
// touch an object after its destruction keeps a Tracked<T> and checks it.
//
// The one idiom for a callback that may outlive its component (a hub or
// screen completion, an advertisement's answer, a flight's landing, a clip
// event): WeakCall(this, &T::Method), or WeakCall(this, [](T& self, ...) {...})
// where the body is short. The callback holds a weak reference; called after
// the object's end it does nothing. Tweens given SetTarget(object) need no
// guard of their own: a tween whose target has died is killed without
// running its callbacks.
//
// Identity: two references name the same object when their instance ids are
// equal. An address is never compared, because a dead object's address may
// already belong to a new one.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return _instanceId; }
    std::weak_ptr<const bool> LifeToken() const { return _life; }

protected:
    // Ends the object's life for its Tracked<> holders before its memory is
    // freed (an object destroyed while code up the stack may still use it).
    void EndLife() { _life.reset(); }

private:
    uint64_t _instanceId;
    std::shared_ptr<const bool> _life;
};

// A non-owning pointer that knows whether its object still lives.
template <class T>
class Tracked {
public:
    Tracked() = default;
    Tracked(T* object)
        : _ptr(object),
          _life(object ? object->LifeToken() : std::weak_ptr<const bool>()),
          _id(object ? object->InstanceId() : 0) {}
    T* Get() const { return (_ptr && !_life.expired()) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    // The instance id of the object this was made for (0 for none), alive or not.
    uint64_t InstanceId() const { return _id; }
    // Whether this refers to `object`, compared by instance id.
    bool Refers(const Object* object) const { return object && _id != 0 && _id == object->InstanceId(); }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const bool> _life;
    uint64_t _id = 0;
};

namespace detail {
template <class T, class F>
struct WeakCallable {
    Tracked<T> target;
    F body;
    template <class... A>
    void operator()(A&&... args) const {
        if (T* t = target.Get()) {
            if constexpr (std::is_member_function_pointer_v<F>)
                (t->*body)(std::forward<A>(args)...);
            else
                body(*t, std::forward<A>(args)...);
        }
    }
};
}  // namespace detail

// A callback that calls `method` on `object` while the object lives and does
// nothing once it has been destroyed. `method` is a member function or a
// callable taking (T&, arguments...); results are dropped.
template <class T, class F>
detail::WeakCallable<T, F> WeakCall(T* object, F method) {
    return {Tracked<T>(object), std::move(method)};
}

}  // namespace engine
